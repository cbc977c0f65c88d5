#include "ShownText.h"

#include <utility>

namespace {

// LRE, RLE, PDF, LRO, RLO and LRI, RLI, FSI, PDI: each changes the direction of what follows it.
bool IsDirectionControl(char32_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool IsRightToLeft(char32_t c)
{
    const QChar::Direction direction = QChar::direction(c);
    return direction == QChar::DirR || direction == QChar::DirAL;
}

// The text without direction controls, and whether it holds a right-to-left letter.
std::pair<QString, bool> Stripped(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    bool rightToLeft = false;
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text[i].unicode();
        qsizetype units = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            units = 2;
        }
        if (!IsDirectionControl(c)) {
            rightToLeft = rightToLeft || IsRightToLeft(c);
            shown.append(text.constData() + i, units);
        }
        i += units;
    }
    return {shown, rightToLeft};
}

}  // namespace

QString WithoutDirectionControls(const QString& text)
{
    return Stripped(text).first;
}

QString ShownText(const QString& text)
{
    auto [shown, rightToLeft] = Stripped(text);
    return rightToLeft ? QChar(0x2068) + shown + QChar(0x2069) : shown;
}

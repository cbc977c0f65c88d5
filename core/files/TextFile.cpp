#include "TextFile.h"

#include "KelvoraError.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <QtEndian>

#include <array>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");
const QByteArray Utf16LeBom("\xFF\xFE");
const QByteArray Utf16BeBom("\xFE\xFF");

// A file touched this recently may change again within one tick of the file system's clock.
constexpr qint64 RacyWindowNs = 2'000'000'000;

qint64 NowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// Closes the conversion descriptor whatever way the conversion ends.
class Converter {
public:
    Converter(const char* to, const char* from) : Cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (Valid())
            iconv_close(Cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool Valid() const { return Cd != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; returns 0, or the errno (EILSEQ: a character it cannot convert).
    int Run(const char*& in, size_t& inLeft, QByteArray& out)
    {
        while (inLeft > 0) {
            char buffer[4096];
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            char* inPtr = const_cast<char*>(in);
            const size_t rc = iconv(Cd, &inPtr, &inLeft, &outPtr, &outLeft);
            const int error = rc == size_t(-1) ? errno : 0;
            in = inPtr;
            out.append(buffer, outPtr - buffer);
            if (error != 0 && error != E2BIG)
                return error;
        }
        return 0;
    }

private:
    iconv_t Cd;
};

bool Cp1251ByteUndefined(unsigned char byte);

// Windows-1251 bytes to text; a byte without a character becomes the code point of the same number,
// so that it goes back to the same byte on writing.
std::optional<QString> DecodeCp1251(const QByteArray& bytes)
{
    Converter cv("UTF-8", "CP1251");
    if (!cv.Valid())
        return std::nullopt;
    QByteArray utf8;
    utf8.reserve(bytes.size() * 2);
    const char* in = bytes.constData();
    size_t left = size_t(bytes.size());
    while (const int error = cv.Run(in, left, utf8)) {
        if (error != EILSEQ && error != EINVAL)
            return std::nullopt;
        utf8.append(QString(QChar(uchar(*in))).toUtf8());
        ++in;
        --left;
    }
    return QString::fromUtf8(utf8);
}

// The length of the UTF-8 sequence that starts with this byte.
int Utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    return 2;
}

// Text to Windows-1251 bytes; a character that has no byte there is written as '?'.
std::optional<QByteArray> EncodeCp1251(const QString& text)
{
    Converter cv("CP1251", "UTF-8");
    if (!cv.Valid())
        return std::nullopt;
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    const char* in = utf8.constData();
    size_t left = size_t(utf8.size());
    while (const int error = cv.Run(in, left, out)) {
        if (error != EILSEQ && error != EINVAL)
            return std::nullopt;
        const int length = std::min<int>(Utf8SequenceLength(uchar(*in)), int(left));
        const QString ch = QString::fromUtf8(in, length);
        const char32_t code = ch.isEmpty() ? 0 : ch.at(0).unicode();
        const bool undefinedByte = code >= 0x80 && code <= 0xFF && Cp1251ByteUndefined(uchar(code));
        out.append(undefinedByte ? char(code) : '?');
        in += length;
        left -= size_t(length);
    }
    return out;
}

bool Cp1251ByteUndefined(unsigned char byte)
{
    static const std::array<bool, 256> undefined = [] {
        std::array<bool, 256> table{};
        Converter cv("UTF-8", "CP1251");
        for (int b = 0x80; b <= 0xFF && cv.Valid(); ++b) {
            const char one = char(b);
            const char* in = &one;
            size_t left = 1;
            QByteArray out;
            table[b] = cv.Run(in, left, out) != 0;
        }
        return table;
    }();
    return undefined[byte];
}

// The text of valid UTF-8 bytes, or nothing when the bytes are not UTF-8.
std::optional<QString> DecodeUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(
        QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

enum class Utf8Kind { Plain, Cyrillic, NotUtf8 };

// Whether bytes are valid UTF-8 holding a Russian letter, other valid UTF-8, or not UTF-8 at all. Windows-1251
// letters form valid UTF-8 only by chance, and then hardly ever Cyrillic: "ЖЁ" reads as U+01A8.
Utf8Kind KindOfUtf8(QByteArrayView bytes)
{
    bool cyrillic = false;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const auto lead = uchar(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 4;
        char32_t code = lead & 0x07;
        char32_t least = 0x10000;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
            least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
            least = 0x800;
        } else if (lead < 0xF0 || lead > 0xF4) {
            return Utf8Kind::NotUtf8;
        }
        if (i + length > n)
            return Utf8Kind::NotUtf8;
        for (int k = 1; k < length; ++k) {
            const auto next = uchar(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return Utf8Kind::NotUtf8;
            code = code << 6 | (next & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return Utf8Kind::NotUtf8;
        cyrillic = cyrillic || (code >= 0x400 && code <= 0x45F);
        i += length;
    }
    return cyrillic ? Utf8Kind::Cyrillic : Utf8Kind::Plain;
}

// Whether some lines are Russian in UTF-8 while others are not UTF-8 at all: such a file holds both
// encodings, and neither reads it right.
bool MixesUtf8WithOther(QByteArrayView bytes)
{
    bool utf8 = false;
    bool other = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        const Utf8Kind kind = KindOfUtf8(bytes.sliced(start, i - start));
        utf8 = utf8 || kind == Utf8Kind::Cyrillic;
        other = other || kind == Utf8Kind::NotUtf8;
        if (utf8 && other)
            return true;
        start = i + 1;
    }
    return false;
}

// Why a file could not be opened, in words for the user.
QString OpenFailure(int error)
{
    if (error == EACCES || error == EPERM)
        return QCoreApplication::translate("TextFile", "нет прав на его чтение");
    return QCoreApplication::translate("TextFile", "ошибка при открытии (код %1)").arg(error);
}

// UTF-16 code units, or nothing when their number is odd or a surrogate stands without its pair.
std::optional<QString> DecodeUtf16(QByteArrayView bytes, bool bigEndian)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char* unit = bytes.data() + 2 * i;
        text[i] = QChar(bigEndian ? qFromBigEndian<quint16>(unit) : qFromLittleEndian<quint16>(unit));
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return std::nullopt;
    }
    return text;
}

// Text to UTF-16 after its byte-order mark; a surrogate without its pair is written as '?' so that the
// file stays readable.
QByteArray EncodeUtf16(const QString& text, bool bigEndian)
{
    QByteArray out = bigEndian ? Utf16BeBom : Utf16LeBom;
    out.reserve(out.size() + 2 * text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        const bool paired = (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate())
            || (c.isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate());
        const quint16 unit = c.isSurrogate() && !paired ? u'?' : c.unicode();
        char bytes[2];
        if (bigEndian)
            qToBigEndian(unit, bytes);
        else
            qToLittleEndian(unit, bytes);
        out.append(bytes, 2);
    }
    return out;
}

}  // namespace

std::optional<QString> DecodeText(const QByteArray& bytes, TextEncoding& encoding, QString* failure)
{
    const auto fail = [failure](const QString& why) -> std::optional<QString> {
        if (failure)
            *failure = why;
        return std::nullopt;
    };
    // Neither mark is valid UTF-8, and Windows-1251 text hardly begins with "яю".
    if (bytes.startsWith(Utf16LeBom) || bytes.startsWith(Utf16BeBom)) {
        const bool bigEndian = bytes.startsWith(Utf16BeBom);
        encoding = bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le;
        if (auto text = DecodeUtf16(QByteArrayView(bytes).sliced(2), bigEndian))
            return text;
        return fail(QCoreApplication::translate("TextFile", "его текст в кодировке UTF-16 повреждён"));
    }
    const bool bom = bytes.startsWith(Utf8Bom);
    if (auto utf8 = DecodeUtf8(QByteArrayView(bytes).sliced(bom ? Utf8Bom.size() : 0))) {
        encoding = bom ? TextEncoding::Utf8Bom : TextEncoding::Utf8;
        return utf8;
    }
    encoding = TextEncoding::Cp1251;
    if (MixesUtf8WithOther(bytes))
        return fail(QCoreApplication::translate(
            "TextFile", "часть его строк в кодировке UTF-8, а часть в другой (Windows-1251)"));
    if (auto text = DecodeCp1251(bytes))
        return text;
    return fail(QCoreApplication::translate("TextFile", "нет преобразователя кодировки Windows-1251"));
}

std::optional<QByteArray> EncodeText(const QString& text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return text.toUtf8();
    case TextEncoding::Utf8Bom:
        return Utf8Bom + text.toUtf8();
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        return EncodeUtf16(text, encoding == TextEncoding::Utf16Be);
    case TextEncoding::Cp1251:
        break;
    }
    const std::optional<QByteArray> bytes = EncodeCp1251(text);
    if (!bytes)
        return std::nullopt;
    // Windows-1251 bytes that happen to form valid UTF-8 or begin with a UTF-16 mark would be read back
    // as other text.
    TextEncoding readAs = TextEncoding::Cp1251;
    const std::optional<QString> back = DecodeText(*bytes, readAs);
    if (!back || (readAs != TextEncoding::Cp1251 && back != DecodeCp1251(*bytes)))
        return text.toUtf8();
    return bytes;
}

// Splits at LF, CR LF and lone CR; a final line end does not start another line.
std::vector<QString> SplitLines(const QString& text)
{
    std::vector<QString> lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.push_back(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.push_back(text.mid(start));
    return lines;
}

QString JoinLinesCrLf(const std::vector<QString>& lines)
{
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

FileStamp FileStamp::Of(const QString& path)
{
    FileStamp stamp;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.Exists = true;
    stamp.Regular = S_ISREG(st.st_mode);
    stamp.Size = st.st_size;
    stamp.MTimeNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    stamp.Inode = st.st_ino;
    stamp.Device = st.st_dev;
    return stamp;
}

bool FileSnapshot::Read(const QString& path)
{
    // The stamp is taken first: a change made while reading then shows as a change the next time.
    VerifiedAtNs = NowNs();
    Path = path;
    Stamp = FileStamp::Of(path);
    Raw.clear();
    Why.clear();
    Taken = true;
    if (!Stamp.Exists)
        return true;
    // Opening a pipe waits for a writer and a device may never end: only ordinary files hold text.
    if (!Stamp.Regular) {
        Why = QCoreApplication::translate("TextFile", "это не обычный файл");
        return false;
    }
    // Opened here rather than by QFile, which keeps no reason a user could be told.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        Why = OpenFailure(errno);
        return false;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        Why = QCoreApplication::translate("TextFile", "ошибка при открытии");
        return false;
    }
    Raw = file.readAll();
    if (file.error() == QFileDevice::NoError)
        return true;
    Raw.clear();
    Why = QCoreApplication::translate("TextFile", "ошибка при чтении");
    return false;
}

void FileSnapshot::Wrote(const QString& path, const QByteArray& bytes)
{
    VerifiedAtNs = NowNs();
    Path = path;
    Raw = bytes;
    Stamp = FileStamp::Of(path);
    Taken = true;
}

bool FileSnapshot::Current(const QString& path) const
{
    if (!Taken || path != Path)
        return false;
    const qint64 now = NowNs();
    const FileStamp current = FileStamp::Of(path);
    if (current != Stamp)
        return false;
    if (VerifiedAtNs - current.MTimeNs >= RacyWindowNs || !current.Exists)
        return true;
    // The stamp cannot tell a change made within the same clock tick: compare the content.
    QFile file(path);
    if (!current.Regular || !file.open(QIODevice::ReadOnly) || file.readAll() != Raw)
        return false;
    VerifiedAtNs = now;
    return true;
}

void FileSnapshot::Forget()
{
    *this = FileSnapshot();
}

QString UnreadableFileText(const QString& path, const QString& reason)
{
    return QCoreApplication::translate("TextFile",
        "Файл %1 не удаётся прочитать: %2. Программа работает без него и не записывает в него, "
        "чтобы не потерять его содержимое.")
        .arg(path, reason);
}

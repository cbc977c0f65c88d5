/*
 * Moves window rectangles, the values panel's state and the last export path between the program
 * and the store. Reading checks each value before use, while writing stores what it is given
 * unchecked. A window place is handled part by part, the key table deciding which value goes
 * where.
 */
#include "WindowPlaces.h"

#include "Registry.h"

#include <QDir>
#include <QUrl>

bool UsablePlaceValue(TPlacePart part, int value, const QRect& desktop)
{
    switch (part) {
    case TPlacePart::Left:
        return UsableWindowCorner(value, desktop.left(), desktop.width());
    case TPlacePart::Top:
        return UsableWindowCorner(value, desktop.top(), desktop.height());
    case TPlacePart::Width:
        return UsableWindowSide(value, desktop.width());
    case TPlacePart::Height:
        return UsableWindowSide(value, desktop.height());
    }
    return false;
}

int PlaceValue(TPlacePart part, const QRect& place)
{
    switch (part) {
    case TPlacePart::Left:
        return place.left();
    case TPlacePart::Top:
        return place.top();
    case TPlacePart::Width:
        return place.width();
    case TPlacePart::Height:
        return place.height();
    }
    return 0;
}

// Moving the corner keeps the size, and setting a size keeps the corner, so the key order does not
// matter: left 100 and width 800 span 100 to 899 either way.
void SetPlaceValue(TPlacePart part, int value, QRect& place)
{
    switch (part) {
    case TPlacePart::Left:
        place.moveLeft(value);
        break;
    case TPlacePart::Top:
        place.moveTop(value);
        break;
    case TPlacePart::Width:
        place.setWidth(value);
        break;
    case TPlacePart::Height:
        place.setHeight(value);
        break;
    }
}

std::optional<QRect> ReadWindowPlace(const Registry& store, const TPlaceKeys& keys, const QRect& desktop)
{
    QRect place;
    // One missing or unusable value discards the whole place, so stored and default parts never
    // mix.
    for (const auto& [name, part] : keys) {
        int value = 0;
        if (!store.ReadInteger(name, value) || !UsablePlaceValue(part, value, desktop))
            return std::nullopt;
        SetPlaceValue(part, value, place);
    }
    return place;
}

void WriteWindowPlace(Registry& store, const TPlaceKeys& keys, const QRect& place)
{
    for (const auto& [name, part] : keys)
        store.WriteInteger(name, PlaceValue(part, place));
}

TValuesPlace ReadValuesPlace(const Registry& store, int desktopWidth)
{
    TValuesPlace place;
    bool shown = false;
    if (store.ReadBool(ValuesShowKey, shown))
        place.Shown = shown;
    int width = 0;
    // Judged apart from the shown flag: a stored 100 leaves the default 460 and WidthStored false.
    if (store.ReadInteger(ValuesWidthKey, width) && width >= MinValuesWidth && width <= desktopWidth) {
        place.Width = width;
        place.WidthStored = true;
    }
    return place;
}

void WriteValuesPlace(Registry& store, const TValuesPlace& place)
{
    store.WriteBool(ValuesShowKey, place.Shown);
    store.WriteInteger(ValuesWidthKey, place.Width);
}

std::optional<QString> ReadListExportFile(const Registry& store)
{
    QString text;
    if (!store.ReadString(ListExportFileKey, text))
        return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile())
        return std::nullopt;
    const QString path = url.toLocalFile();
    // The slash must be tested before cleanPath, which strips it and would make a folder look like
    // a file.
    if (!QDir::isAbsolutePath(path) || path.endsWith(u'/'))
        return std::nullopt;
    return QDir::cleanPath(path);
}

void WriteListExportFile(Registry& store, const QString& path)
{
    // The encoded URL is pure ASCII, with other characters percent-escaped, so Latin-1 loses
    // nothing.
    store.WriteString(ListExportFileKey, QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded()));
}

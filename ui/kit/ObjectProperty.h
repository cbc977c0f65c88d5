#pragma once

#include <QObject>
#include <QVariant>

// A whole-number dynamic property of objects, typed, with its name spelled in one place only.
class TIntProperty {
public:
    explicit constexpr TIntProperty(const char* name) : Name(name) {}

    void Set(QObject* object, int value) const { object->setProperty(Name, value); }
    // 0 when the object has none.
    int Of(const QObject* object) const { return object->property(Name).toInt(); }
    // Whether it was set at all, even to 0.
    bool IsSet(const QObject* object) const { return object->property(Name).isValid(); }

private:
    const char* Name;
};

// The number that ties a control or a menu to what it stands for, usually a line's number.
inline constexpr TIntProperty ObjectTag("tag");

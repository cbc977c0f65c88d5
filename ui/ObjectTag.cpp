/*
 * Keeps the number in a dynamic Qt property under one shared name; HasTag tells a stored 0 from
 * none.
 */
#include "ObjectTag.h"

#include <QObject>
#include <QVariant>

namespace {
const char* const TagProperty = "tag";
}  // namespace

void SetTag(QObject* object, int tag)
{
    object->setProperty(TagProperty, tag);
}

int TagOf(const QObject* object)
{
    return object->property(TagProperty).toInt();
}

bool HasTag(const QObject* object)
{
    return object->property(TagProperty).isValid();
}

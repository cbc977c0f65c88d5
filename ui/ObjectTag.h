#pragma once

class QObject;

// A number that ties a control or a menu to what it stands for, usually a line's number.
void SetTag(QObject* object, int tag);
// The number an object is tied to; 0 when none.
int TagOf(const QObject* object);
// Whether the object was tied to a number at all.
bool HasTag(const QObject* object);

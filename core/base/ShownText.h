#pragma once

#include <QString>

// A user's text (a name, a note) as a window, a print or a picture shows it beside other text: without the
// characters that override or embed a direction (so it reads in the order it was typed and cannot turn what
// follows it around), and, when it holds right-to-left letters, isolated between U+2068 and U+2069 so that
// they cannot draw the digits and signs around it into their run. Other text comes back as it is.
// What files and exports keep is the text itself, never this.
QString ShownText(const QString& text);
// A line made of the program's text and a user's: only the direction controls go. An isolate around the whole
// line would let a right-to-left name turn the line's own order around.
QString WithoutDirectionControls(const QString& text);

#pragma once

#include <QByteArray>

#include <libical/ical.h>

#include <vector>

// A calendar parsed by libical, freed when it goes.
struct ParsedCalendar {
    icalcomponent* Root = nullptr;
    explicit ParsedCalendar(const QByteArray& bytes) : Root(icalparser_parse_string(bytes.constData())) {}
    ~ParsedCalendar()
    {
        if (Root)
            icalcomponent_free(Root);
    }
    ParsedCalendar(const ParsedCalendar&) = delete;
    ParsedCalendar& operator=(const ParsedCalendar&) = delete;

    // The components of a kind inside another one, the calendar itself when none is given.
    std::vector<icalcomponent*> All(icalcomponent_kind kind, icalcomponent* in = nullptr) const
    {
        in = in ? in : Root;
        std::vector<icalcomponent*> found;
        for (icalcomponent* c = icalcomponent_get_first_component(in, kind); c;
             c = icalcomponent_get_next_component(in, kind))
            found.push_back(c);
        return found;
    }
    std::vector<icalcomponent*> Events() const { return All(ICAL_VEVENT_COMPONENT); }
};

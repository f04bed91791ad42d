/*
 * Records async events for tests while an AsyncEventLog object is alive. Its constructor installs
 * Record as the performer, Record appends one AsyncEventSeen per event, and the destructor puts
 * the former performer back and empties the list. That list is one static shared by the process,
 * so destroying one log also clears what another has gathered.
 */
#pragma once
// Async events as scripts would see them: a performer of the test's own
// takes the place of the object events and copies each async_load map (and
// the response-header map it names) before the request list frees them.

#include <map>
#include <string>
#include <vector>

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/IO/AsyncRequest.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"

// Strings go to text and values of other kinds to number; headers stays empty unless the event
// named a header map.
struct AsyncEventSeen {
    int32_t kind = 0;
    std::map<std::string, std::string> text;
    std::map<std::string, double> number;
    std::map<std::string, std::string> headers;

    // An absent key gives -12345, so it cannot be mistaken for a real 0.
    double Number(const std::string& key) const
    {
        auto found = number.find(key);
        return found != number.end() ? found->second : -12345.0;
    }
    std::string Text(const std::string& key) const
    {
        auto found = text.find(key);
        return found != text.end() ? found->second : "<absent>";
    }
};

class AsyncEventLog {
public:
    AsyncEventLog() { previous_ = AsyncEvent_SetPerformer(Record); }
    ~AsyncEventLog()
    {
        AsyncEvent_SetPerformer(previous_);
        Events().clear();
    }
    // A copy would restore the performer and clear the list a second time.
    AsyncEventLog(const AsyncEventLog&) = delete;
    AsyncEventLog& operator=(const AsyncEventLog&) = delete;

    static std::vector<AsyncEventSeen>& Events()
    {
        static std::vector<AsyncEventSeen> events;
        return events;
    }
    // The events that are not progress reports (status 1) of HTTP requests.
    static std::vector<AsyncEventSeen> Finished()
    {
        // An HTTP event without a status counts as finished, since Number then gives -12345 and
        // not 1.
        std::vector<AsyncEventSeen> out;
        for (const AsyncEventSeen& e : Events())
            if (!(e.kind == ASYNC_EVENT_HTTP && e.Number("status") == 1.0)) out.push_back(e);
        return out;
    }

private:
    // With number null, entries that are not strings are dropped; the headers are read that way.
    static void Copy(int32_t index, std::map<std::string, std::string>* text, std::map<std::string, double>* number)
    {
        CDS_Map* map = DsMap_Get(index);
        if (map == nullptr) return;
        for (RValue* key = map->FindFirst(); key != nullptr; key = map->FindNext(*key)) {
            DsMapEntry* entry = map->Find(*key);
            if (entry == nullptr) continue;
            const std::string name = Arg_GetString(key, 0);
            if (entry->value.Kind() == KIND_STRING) {
                (*text)[name] = Arg_GetString(&entry->value, 0);
            } else if (number != nullptr) {
                (*number)[name] = entry->value.val;
            }
        }
    }
    static void Record(int32_t kind)
    {
        AsyncEventSeen seen;
        seen.kind = kind;
        // Held over both copies, so the header map is read under the same lock as the map that
        // names it.
        DsMutexGuard lock;
        Copy(EventContext.async_load, &seen.text, &seen.number);
        auto headers = seen.number.find("response_headers");
        if (headers != seen.number.end()) Copy(static_cast<int32_t>(headers->second), &seen.headers, nullptr);
        Events().push_back(seen);
    }

    AsyncEventPerformer previous_;
};

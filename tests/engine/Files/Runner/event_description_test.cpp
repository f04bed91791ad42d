// Names of events in error texts.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/Files/Run/EventDescription.h"

namespace {

// Asks Event_GetDescription for the name of one event kind and subkind at a time and compares the
// whole returned text, then checks how long a returned pointer keeps its text. The table mixes
// fixed names, names built from the subkind and fallback texts for unnamed numbers, so a change of
// wording or spacing fails here.
TEST(EventDescription, NamesEveryEventKind)
{
    struct Case {
        int32_t kind;
        int32_t subkind;
        const char* name;
    };
    // Spacing counts: the step rows expect a leading blank. Some rows pin an offset, as subkind 10
    // must give User Event 0 and 25 User Event 15.
    const Case cases[] = {
        {0, 0, "Create Event"},
        {1, 0, "Destroy Event"},
        {2, 11, "Alarm Event for alarm 11"},
        {3, 0, " Step Event0"},
        {3, 2, " Step Event2"},
        {4, 3, "Collision Event with object <undefined>"},
        {5, 37, "Keyboard Event for <Left> Key"},
        {5, 1, "Keyboard Event for <Any Key> Key"},
        {9, 'A', "Key Press Event for A Key"},
        {10, 116, "Key Release Event for <F5> Key"},
        {10, 250, "Key Release Event for Key 250"},
        {6, 4, "Mouse Event for Left Pressed"},
        {6, 61, "Mouse Event for Mouse Wheel Down"},
        {6, 18, "Mouse Event for Joystick 1 Up"},
        {6, 43, "Mouse Event for Joystick 2 Button 8"},
        {6, 99, "Mouse Event 99"},
        {7, 4, "Other Event: Room Start"},
        {7, 10, "Other Event: User Event 0"},
        {7, 25, "Other Event: User Event 15"},
        {7, 30, "Other Event: Close Button"},
        {7, 47, "Other Event: Outside View 7"},
        {7, 50, "Other Event: Intersect Boundary View 0"},
        {7, 62, "Other Event: Async HTTP"},
        {7, 64, "Other Event: Async Event 64"},
        {8, 0, "Draw Event"},
        {8, 64, "Draw GUI Event"},
        {8, 77, "Post Draw Event"},
        {8, 5, "Draw Event 5"},
        {12, 0, "Clean Up Event"},
        {13, 1, "Gesture Event: Double Tap"},
        {13, 76, "Gesture Event: Global Rotate End"},
        {13, INT_MIN, "Gesture Event -2147483648"},
        {14, 0, "PreCreate Event"},
        {11, 3, "Unknown Event 11 (3)"},
        {-1, INT_MIN, "Unknown Event -1 (-2147483648)"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(Event_GetDescription(c.kind, c.subkind), c.name) << c.kind << "/" << c.subkind;
    }
}

TEST(EventDescription, FormattedNamesShareOneBufferThatTheNextCallOverwrites)
{
    const char* first = Event_GetDescription(2, 1);
    // Taken before the second call, which rewrites the characters that first points at.
    const std::string copy = first;
    const char* second = Event_GetDescription(2, 2);
    // Compares the two addresses, not the texts.
    EXPECT_EQ(first, second);
    EXPECT_EQ(copy, "Alarm Event for alarm 1");
    EXPECT_STREQ(second, "Alarm Event for alarm 2");
}

} // namespace

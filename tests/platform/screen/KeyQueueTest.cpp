// The key queue and when it shows the screen: a key read always shows it; a
// poll shows it at most every 33 ms, also while a key is already waiting.
#include "platform/screen/Console.h"
#include "platform/screen/Headless.h"
#include "platform/screen/Keys.h"
#include <gtest/gtest.h>

TEST(KeyQueue, PollsShowTheScreenWhileAKeyWaitsUnread) {
    HeadlessStart("ab");
    ASSERT_TRUE(KeyAvailable()); // 'a' is now in the queue
    long shows = HeadlessShows();
    for (int pass = 0; pass < 3; pass++) {
        Console()->Sleep(40); // a busy loop's pass, longer than the throttle
        EXPECT_TRUE(KeyAvailable());
        EXPECT_EQ(HeadlessShows(), shows + pass + 1) << "pass " << pass;
    }
    // Within 33 ms of the last showing, a poll does not show again.
    Console()->Sleep(10);
    EXPECT_TRUE(KeyAvailable());
    EXPECT_EQ(HeadlessShows(), shows + 3);
    // Reading shows the screen every time, the queued key first.
    EXPECT_EQ(KeyRead(), PlainKey('a'));
    EXPECT_EQ(HeadlessShows(), shows + 4);
    EXPECT_EQ(KeyRead(), PlainKey('b'));
    EXPECT_EQ(HeadlessShows(), shows + 5);
}

// A loop that Esc stops sees it behind keys typed before it, which stay
// queued in their order; without an Esc nothing is taken.
TEST(KeyQueue, TakesAnEscTypedBehindOtherKeys) {
    HeadlessStart("\r\x1b"
                  "x");
    ASSERT_TRUE(KeyAvailable()); // the Enter waits, read by nobody yet
    EXPECT_TRUE(KeyTakeTyped(27));
    EXPECT_FALSE(KeyTakeTyped(27));
    EXPECT_EQ(KeyRead(), PlainKey('\r'));
    EXPECT_EQ(KeyRead(), PlainKey('x'));
}

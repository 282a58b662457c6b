/*
 * Checks that the action given to init runs exactly once, offline or not, and that activations
 * count only after init.
 */
#include "platform/services/SocialClient.h"

#include <gtest/gtest.h>

namespace {

using engine::SocialClient;

TEST(SocialClientTest, InitRunsItsActionOnceTheOutcomeIsKnown) {
    struct Case {
        bool offline;
        bool initialised;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SocialClient social;
        social.setOffline(c.offline);
        // Starts as the opposite of the expected value, so an action that never ran cannot pass
        // the second check.
        bool seenInitialised = !c.initialised;
        int calls = 0;
        social.init([&] {
            ++calls;
            seenInitialised = social.isInitialized();
        });
        EXPECT_EQ(calls, 1) << "offline " << c.offline;
        EXPECT_EQ(seenInitialised, c.initialised) << "offline " << c.offline;
    }
}

TEST(SocialClientTest, ActivationsCountOnlyWhileInitialised) {
    SocialClient social;
    social.activateApp();
    EXPECT_EQ(social.activations(), 0);
    social.init({});
    social.activateApp();
    social.activateApp();
    EXPECT_EQ(social.activations(), 2);
}

} // namespace

#include "platform/services/SocialClient.h"

#include <gtest/gtest.h>

namespace {

using engine::SocialClient;

class SocialClientTest : public ::testing::Test {
protected:
    void SetUp() override { SocialClient::reset(); }
    void TearDown() override { SocialClient::reset(); }
};

TEST_F(SocialClientTest, InitRunsItsActionOnceTheOutcomeIsKnown) {
    struct Case {
        bool offline;
        bool initialised;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SocialClient::reset();
        SocialClient::setOffline(c.offline);
        bool seenInitialised = !c.initialised;
        int calls = 0;
        SocialClient::init([&] {
            ++calls;
            seenInitialised = SocialClient::isInitialized();
        });
        EXPECT_EQ(calls, 1) << "offline " << c.offline;
        EXPECT_EQ(seenInitialised, c.initialised) << "offline " << c.offline;
    }
}

TEST_F(SocialClientTest, ActivationsCountOnlyWhileInitialised) {
    SocialClient::activateApp();
    EXPECT_EQ(SocialClient::activations(), 0);
    SocialClient::init({});
    SocialClient::activateApp();
    SocialClient::activateApp();
    EXPECT_EQ(SocialClient::activations(), 2);
}

} // namespace

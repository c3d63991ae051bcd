#include "backend/server/SlowWork.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace vmag::server {
namespace {

using namespace std::chrono_literals;

// A client with many password calls waiting keeps another's first one waiting behind one of its own at most.
TEST(SlowWork, WaitingHashesTakeTurnsByClient) {
    SlowWork work;
    // One of the hashes running ends first, and the others only after the rest, so that those waiting begin one by
    // one.
    std::promise<void> releaseOne, releaseAll;
    const std::shared_future<void> releasedOne = releaseOne.get_future().share();
    const std::shared_future<void> releasedAll = releaseAll.get_future().share();
    std::mutex mutex;
    std::vector<std::string> begun;
    const auto hash = [&](const std::string& client, const std::shared_future<void>* holds) {
        return std::async(std::launch::async, [&, client, holds] {
            work.Run(client, [&] {
                work.Hash(client, [&] {
                    if (holds) {
                        holds->wait();
                        return;
                    }
                    const std::lock_guard lock(mutex);
                    begun.push_back(client);
                });
            });
        });
    };
    std::vector<std::future<void>> calls;
    for (int i = 0; i < SlowWork::kHashesAtOnce; ++i) {
        calls.push_back(hash("holder " + std::to_string(i), i == 0 ? &releasedOne : &releasedAll));
    }
    for (const char* client : {"a", "a", "a", "b"}) {
        std::this_thread::sleep_for(50ms);
        calls.push_back(hash(client, nullptr));
    }
    std::this_thread::sleep_for(100ms);
    releaseOne.set_value();
    calls.front().get();
    for (auto call = calls.end() - 4; call != calls.end(); ++call) call->get();
    releaseAll.set_value();
    for (std::future<void>& call : calls) {
        if (call.valid()) call.get();
    }
    EXPECT_EQ(begun, (std::vector<std::string>{"a", "b", "a", "a"}));
}

}  // namespace
}  // namespace vmag::server

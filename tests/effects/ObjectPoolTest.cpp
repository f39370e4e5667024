// The pools the mesh effects borrow their vertex lists from: reuse without counting,
// the callbacks, lists coming back empty, and a double release that must not hand one
// element to two borrowers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/ListPool.h"
#include "effects/ListPool_Mobile.h"
#include "effects/ObjectPool.h"
#include "effects/ObjectPool_Mobile.h"
#include "engine/core/Log.h"

namespace {

struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        eng::SetLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~LogCapture() { eng::SetLogSink({}); }
};

const std::string kDoubleRelease = "Internal error. Trying to destroy object that is already released to pool.";

bool Has(const std::vector<std::string>& lines, const std::string& what) {
    for (const std::string& l : lines)
        if (l.find(what) != std::string::npos) return true;
    return false;
}

TEST(ObjectPool, GetCreatesAndCountsReleaseAndGetReturnsTheSameElementWithoutCounting) {
    int gets = 0, releases = 0;
    ObjectPool<std::string> pool([&](std::string&) { ++gets; }, [&](std::string& s) { ++releases; s = "released"; });
    std::string* a = pool.Get();
    EXPECT_EQ(pool.countAll(), 1);
    EXPECT_EQ(pool.countActive(), 1);
    EXPECT_EQ(pool.countInactive(), 0);
    pool.Release(a);
    EXPECT_EQ(*a, "released");
    EXPECT_EQ(pool.countInactive(), 1);
    EXPECT_EQ(pool.countActive(), 0);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.countAll(), 1);
    std::string* b = pool.Get();  // the stack is empty again: a new one
    EXPECT_NE(b, a);
    EXPECT_EQ(pool.countAll(), 2);
    EXPECT_EQ(gets, 3);
    EXPECT_EQ(releases, 1);
}

// The top of the stack and an element further down: both are refused with the error
// line, and the element is then handed out once only.
TEST(ObjectPool, DoubleReleaseIsReportedAndNeverHandsOneElementOutTwice) {
    for (bool onTop : {true, false}) {
        LogCapture log;
        ObjectPool_Mobile<int> pool;
        int* a = pool.Get();
        int* b = pool.Get();
        pool.Release(a);
        if (!onTop) pool.Release(b);
        pool.Release(a);
        EXPECT_TRUE(Has(log.lines, kDoubleRelease)) << (onTop ? "on top" : "under another");
        EXPECT_EQ(pool.countInactive(), onTop ? 1 : 2);
        // Draw every free element: each comes out once, then the pool makes a new one.
        std::vector<int*> out;
        const int draws = pool.countInactive() + 1;
        for (int i = 0; i < draws; ++i) out.push_back(pool.Get());
        for (size_t i = 0; i < out.size(); ++i)
            for (size_t j = i + 1; j < out.size(); ++j) EXPECT_NE(out[i], out[j]) << i << " and " << j;
        EXPECT_EQ(pool.countAll(), 3);
    }
}

TEST(ListPool, ListsComeBackEmptyWithTheirCapacityAndTheTwoFamiliesKeepTheirOwn) {
    std::vector<float>* l = ListPool<float>::Get();
    l->assign(900, 1.0f);
    size_t capacity = l->capacity();
    ListPool<float>::Release(l);
    std::vector<float>* again = ListPool<float>::Get();
    EXPECT_EQ(again, l);
    EXPECT_TRUE(again->empty());
    EXPECT_GE(again->capacity(), capacity);
    ListPool<float>::Release(again);

    int made = ListPool_Mobile<float>::Pool().countAll();
    std::vector<float>* mobile = ListPool_Mobile<float>::Get();
    EXPECT_NE(mobile, l);  // not taken from the other family's free list
    EXPECT_EQ(ListPool_Mobile<float>::Pool().countAll(), made + 1);
    ListPool_Mobile<float>::Release(mobile);
}

}  // namespace

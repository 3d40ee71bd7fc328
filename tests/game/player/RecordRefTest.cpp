#include "game/player/RecordRef.h"

#include "engine/core/Ref.h"
#include "game/player/UserData.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A component's handle on the record reads as absent once the record is gone (a scene change replaces it),
// and a copy of the record is a record of its own.
TEST(RecordRef, ReadsAsAbsentOnceItsRecordIsGone) {
    auto record = std::make_unique<UserData>();
    record->level = 7;
    RecordRef handle(record.get());
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->level, 7);

    auto copy = std::make_unique<UserData>(*record);
    RecordRef onCopy(copy.get());
    record.reset();
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.get(), nullptr);
    ASSERT_TRUE(onCopy);
    EXPECT_EQ(onCopy->level, 7);
#ifdef NDEBUG
    EXPECT_THROW(handle->level = 1, engine::MissingReferenceError);
#else
    EXPECT_DEATH(handle->level = 1, "programming error");
#endif
    EXPECT_FALSE(RecordRef());
}

}  // namespace

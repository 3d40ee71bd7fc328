#pragma once

#include <cstddef>
#include <memory>

class UserData;

/// A component's handle on the player record: reads as absent once that record is gone (a scene change
/// replaces it), so no component keeps a dangling record by convention. Reaching through an absent handle
/// is a programming error, as with a Ref.
class RecordRef {
public:
    RecordRef() = default;
    RecordRef(std::nullptr_t) {}  // NOLINT: implicit, like a pointer
    RecordRef(UserData* record);  // NOLINT

    UserData* get() const { return _life.expired() ? nullptr : _record; }
    operator UserData*() const { return get(); }  // NOLINT: reads like the pointer it replaces
    UserData* operator->() const;
    UserData& operator*() const { return *operator->(); }

private:
    UserData* _record = nullptr;
    std::weak_ptr<const void> _life;
};

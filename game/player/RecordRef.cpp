/*
 * Pairs a raw record pointer with the record's life token, so that reaching through an expired
 * handle throws instead of using the pointer.
 */
#include "game/player/RecordRef.h"

#include "engine/core/ProgrammingError.h"
#include "engine/core/Ref.h"
#include "game/player/UserData.h"

RecordRef::RecordRef(UserData* record) : _record(record) {
    // A null record leaves _life empty, which already counts as expired.
    if (record != nullptr) _life = record->Life();
}

UserData* RecordRef::operator->() const {
    UserData* record = get();
    if (record == nullptr) {
#ifndef NDEBUG
        engine::ProgrammingError("the player record of this handle is absent or gone");
#endif
        throw engine::MissingReferenceError("the player record of this handle is absent or gone");
    }
    return record;
}

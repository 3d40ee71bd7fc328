/*
 * Keeps a message's callbacks and its cache mark in step: a message entering the must-send cache
 * loses its callbacks, which cannot be stored as text, and takes the mark that goes on the wire.
 */
#include "game/framework/network/NetEvent.h"

namespace TrellFramework::Network {

NetEvent::NetEvent(bool mustSend, Enum_NetMessageType type, std::string suffixUri, SuccessCallback success,
                   FailedCallback failed)
    : NetMessage(type, std::move(suffixUri)),
      isMustSend(mustSend),
      onSuccess(std::move(success)),
      onFailed(std::move(failed)) {}

bool NetEvent::CancelCalling() {
    if (isMustSend) return false;
    retryCount = 0;
    onSuccess = nullptr;
    onFailed = nullptr;
    return true;
}

bool NetEvent::IfNeedSetAsMustSend() {
    if (!isMustSend || isFromFailedCache) return false;
    onSuccess = nullptr;
    onFailed = nullptr;
    isFromFailedCache = true;
    return true;
}

void NetEvent::VisitWire(WireFields& f) {
    NetMessage::VisitWire(f);
    // isMustSend is not written, so a message read back has it false and is known as cached by
    // this mark alone.
    f.Field("isFromFailedCache", isFromFailedCache);
}

}  // namespace TrellFramework::Network

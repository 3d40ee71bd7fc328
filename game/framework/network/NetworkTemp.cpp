/*
 * Starts a login when the app gains focus and logs how it ended; losing focus does nothing, and no
 * result is kept.
 */
#include "game/framework/network/NetworkTemp.h"

#include "engine/core/Log.h"
#include "game/framework/network/NetworkMessageFunctions.h"

void NetworkTemp::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) NetworkMessageFunctions::Net_Login(&NetworkTemp::LogLoginFinish);
}

void NetworkTemp::LogLoginFinish(bool isSuccess) {
    engine::Log::Info(std::string("Net_Login finish. IsSuccess? : ") + (isSuccess ? "True" : "False"));
}

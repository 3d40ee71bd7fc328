/*
 * Plays the shared button effect through AudioManager on each click.
 */
#include "game/services/ButtonSound.h"

#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"

void ButtonSound::ClickButton() { AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON); }

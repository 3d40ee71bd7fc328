/*
 * Marks its own object, on waking, to outlive scene loads.
 */
#include "game/player/DoNotDestroyObjects.h"

#include "engine/core/GameObject.h"

void DoNotDestroyObjects::Awake() { engine::DontDestroyOnLoad(&gameObject()); }

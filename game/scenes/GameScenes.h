#pragma once

/// Registers the game's scenes ("LoginScene", "GameScene") and the templates they use, and connects the
/// lower folders' events to the services (ConnectServiceHooks).
void RegisterGameScenes();

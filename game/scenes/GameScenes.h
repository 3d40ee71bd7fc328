#pragma once

/// Registers the game's scenes ("LoginScene", "GameScene") and the templates they use.
void RegisterGameScenes();

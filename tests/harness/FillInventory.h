#pragma once

/// Tops the player's inventory up to `count` pieces: swords across the catalogue, levels and grades, each with
/// the abilities crafting would give it, so a list is long and its cells differ.
void FillInventory(int count);

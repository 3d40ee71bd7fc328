/*
 * Start launches a coroutine that waits `selfdestruct_in` seconds, then hands the object to the
 * pool's Recycle.
 */
#include "game/stage/SelfDestruct.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ObjectPool.h"

void SelfDestruct::Start() {
    if (selfdestruct_in != 0) StartCoroutine(Remove(), "SelfDestruct");
}

engine::Routine SelfDestruct::Remove() {
    co_await engine::WaitForSeconds(selfdestruct_in);
    engine::fx::ObjectPool::Recycle(&gameObject());
}

/*
 * Gives each object a counted id, starting at 1, and a life token that its destructor marks dead.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
std::uint64_t g_nextId = 1;
}

Object::Object() : _life(std::make_shared<ObjectLife>()), _id(g_nextId++) {}

Object::~Object() { _life->alive = false; }

}  // namespace engine

#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// A class name as the type information prints it, namespaces joined by "." (for logs and object names).
std::string TypeName(const std::type_info& type);

}  // namespace engine

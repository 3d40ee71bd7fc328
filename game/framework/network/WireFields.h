#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace TrellFramework::Network {

/// Visits a record's wire fields in their declared order: the one list that both writes the JSON
/// body (member order is wire order) and reads it back.
class WireFields {
public:
    virtual ~WireFields() = default;
    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    /// A nested record, written as a JSON object.
    virtual void Object(std::string_view name, const std::function<void(WireFields&)>& visit) = 0;

    /// Enumerations go on the wire as their integer values.
    template <class E>
        requires std::is_enum_v<E>
    void Field(std::string_view name, E& value) {
        int v = static_cast<int>(value);
        Field(name, v);
        value = static_cast<E>(v);
    }
};

/// A record with a JSON form.
class IWireRecord {
public:
    virtual ~IWireRecord() = default;
    virtual void VisitWire(WireFields& fields) = 0;
};

}  // namespace TrellFramework::Network

/*
 * Converts wire records and string lists to JSON text and back. A record names its fields once in
 * VisitWire; ToJson runs that visit with a Writer that stores each field, and FromJson runs the
 * same visit with a Reader that looks each one up. A Reader that meets a wrong type throws, and
 * FromJson turns this into false with an error text.
 */
#include "game/framework/network/NetJson.h"
#include "engine/io/JsonText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <stdexcept>

namespace TrellFramework::Network {
namespace {

using Json = nlohmann::ordered_json;

class Writer final : public WireFields {
public:
    explicit Writer(Json& out) : _out(out) {}
    void Field(std::string_view name, int& v) override { _out[std::string(name)] = v; }
    void Field(std::string_view name, bool& v) override { _out[std::string(name)] = v; }
    void Field(std::string_view name, std::string& v) override { _out[std::string(name)] = v; }
    void Object(std::string_view name, const std::function<void(WireFields&)>& visit) override {
        Json nested = Json::object();
        Writer w(nested);
        visit(w);
        _out[std::string(name)] = std::move(nested);
    }
    using WireFields::Field;

private:
    Json& _out;
};

// Outside text: every member is checked before it is converted (the library converts some wrong
// types silently).
class Reader final : public WireFields {
public:
    explicit Reader(const Json& in) : _in(in) {}
    void Field(std::string_view name, int& v) override {
        const Json* j = Find(name);
        if (!j) return;
        if (j->is_number_integer()) {
            // The library stores a parsed non-negative integer as unsigned and a negative one as
            // signed, so each needs its own range test. 3000000000 exceeds 2147483647 and falls
            // through to Fail, -5 takes the signed branch, and 3.0 does not count as an integer.
            if (j->is_number_unsigned()) {
                auto u = j->get<std::uint64_t>();
                if (u <= static_cast<std::uint64_t>(INT_MAX)) return void(v = static_cast<int>(u));
            } else {
                auto s = j->get<std::int64_t>();
                if (s >= INT_MIN && s <= INT_MAX) return void(v = static_cast<int>(s));
            }
        }
        Fail(name, "an integer");
    }
    void Field(std::string_view name, bool& v) override {
        const Json* j = Find(name);
        if (!j) return;
        // Fail does not return, so v is assigned only after the type check has passed.
        if (!j->is_boolean()) Fail(name, "true or false");
        v = j->get<bool>();
    }
    void Field(std::string_view name, std::string& v) override {
        const Json* j = Find(name);
        if (!j) return;
        if (!j->is_string()) Fail(name, "a string");
        v = j->get<std::string>();
    }
    void Object(std::string_view name, const std::function<void(WireFields&)>& visit) override {
        const Json* j = Find(name);
        if (!j) return;
        if (!j->is_object()) Fail(name, "an object");
        Reader r(*j);
        visit(r);
    }
    using WireFields::Field;

private:
    const Json* Find(std::string_view name) const {
        auto it = _in.find(std::string(name));
        return it == _in.end() ? nullptr : &*it;
    }
    // Throwing ends the whole visit, out of nested objects too, up to the catch in FromJson.
    [[noreturn]] static void Fail(std::string_view name, std::string_view expected) {
        throw std::runtime_error(fmt::format("member \"{}\" is not {}", name, expected));
    }
    const Json& _in;
};

}  // namespace

std::string NetJson::ToJson(IWireRecord& record) {
    Json out = Json::object();
    Writer w(out);
    record.VisitWire(w);
    return out.dump();
}

bool NetJson::FromJson(std::string_view text, IWireRecord& record, std::string& error) {
    const auto parsed = engine::io::ParseOrderedJson(text, &error);
    if (!parsed) return false;
    const Json& in = *parsed;
    if (!in.is_object()) {
        error = "text is not a JSON object";
        return false;
    }
    try {
        // Fields are assigned as they are visited, so a failure leaves those before the bad member
        // already changed; a caller has to discard or reset the record.
        Reader r(in);
        record.VisitWire(r);
    } catch (const std::exception& ex) {
        error = ex.what();
        return false;
    }
    return true;
}

std::string NetJson::ToEventList(const std::vector<std::string>& list) {
    Json out = Json::object();
    out["eventList"] = Json::array();
    for (const auto& s : list) out["eventList"].push_back(s);
    return out.dump();
}

bool NetJson::FromEventList(std::string_view text, std::vector<std::string>& list, std::string& error) {
    list.clear();
    // Malformed text becomes a null value here and fails the object test, so it gets the same
    // error as a wrong top-level type.
    const Json in = engine::io::ParseOrderedJson(text).value_or(Json());
    if (!in.is_object()) {
        error = "list text is not a JSON object";
        return false;
    }
    auto it = in.find("eventList");
    if (it == in.end()) return true;  // a missing member keeps the empty list
    if (!it->is_array()) {
        error = "\"eventList\" is not an array";
        return false;
    }
    for (const Json& e : *it) {
        if (!e.is_string()) {
            error = "\"eventList\" holds a value that is not a string";
            // Drops the strings read so far: on failure the caller gets an empty list, not a part
            // of one.
            list.clear();
            return false;
        }
        list.push_back(e.get<std::string>());
    }
    return true;
}

}  // namespace TrellFramework::Network

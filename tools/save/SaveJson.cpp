/*
 * Converts a SaveData to JSON text and back by letting one field walk, VisitFields, drive either a
 * Writer or a Reader. Both are callables that receive a field's name and a reference to it; the
 * field's type then picks the ToJson or FromJson overload, and nested records start another walk
 * with their own Writer or Reader. All Readers of one load share a single error string, and the
 * first problem put there makes the rest of the walk do nothing. Loading fills a copy, which
 * replaces the caller's save only after the unknown-key test and CheckAccount have both passed.
 */
#include "SaveJson.h"

#include "SaveFields.h"
#include "core/Base64.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <set>

using Json = nlohmann::ordered_json;

namespace {

// ---- writing ----------------------------------------------------------------------------------

Json FloatToJson(float f)
{
    // JSON has no literal for NaN or the infinities, and the library would print them as null.
    // They go out as texts instead, the same three that the float overload of FromJson takes back.
    if (std::isnan(f))
        return "NaN";
    if (std::isinf(f))
        return f > 0 ? "Infinity" : "-Infinity";
    // The shortest text that reads back as this float, as a double, prints as that same text.
    char buf[32];
    // For 0.1f the buffer holds "0.1" and d becomes the double 0.1, so the dump shows 0.1.
    // Widening the float directly would show 0.10000000149011612.
    const auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    double d = 0;
    std::from_chars(buf, end, d);
    return d;
}

const char* KindName(DateTimeKind kind)
{
    // These spellings must stay equal to the ones FromJson accepts for a date's kind, or a dumped
    // save would not load again.
    switch (kind) {
    case DateTimeKind::Utc: return "Utc";
    case DateTimeKind::Local: return "Local";
    default: return "Unspecified";
    }
}

// Gathers one record into one JSON object. The object type is ordered_json, so keys keep the order
// in which the fields are visited rather than being sorted.
class Writer {
public:
    template <class T>
    void operator()(const char* name, T& field)
    {
        m_Out[name] = ToJson(field);
    }
    Json m_Out = Json::object();

    // Gives a nested record its own Writer, so its keys land in their own object. VisitFields
    // calls back into operator(), which calls ToJson, so the recursion goes as deep as the record
    // types do. Records are taken by non-const reference because VisitFields asks for one, though
    // nothing here changes them.
    template <class Record>
    static Json RecordToJson(Record& record)
    {
        Writer w;
        VisitFields(w, record);
        return std::move(w.m_Out);
    }

    static Json ToJson(int32_t v) { return v; }
    static Json ToJson(bool v) { return v; }
    static Json ToJson(float v) { return FloatToJson(v); }
    static Json ToJson(SystemLanguage v) { return static_cast<int32_t>(v); }
    // A missing text becomes null and an empty one becomes "", so the two stay distinct through a
    // round trip.
    static Json ToJson(const std::optional<std::string>& v) { return v ? Json(*v) : Json(nullptr); }
    static Json ToJson(const DateTime& v)
    {
        Json j = Json::object();
        j["ticks"] = v.Ticks();
        j["kind"] = KindName(v.Kind());
        return j;
    }
    static Json ToJson(Player& v) { return RecordToJson(v); }
    static Json ToJson(ItemInventory& v) { return RecordToJson(v); }
    static Json ToJson(ItemMercenary& v) { return RecordToJson(v); }
    static Json ToJson(Account& v) { return RecordToJson(v); }
    static Json ToJson(std::optional<ItemMercenary>& v) { return v ? RecordToJson(*v) : Json(nullptr); }
    // Calls ToJson again for each element, so arrays of records or of optional records work
    // without overloads of their own.
    template <class T, size_t N>
    static Json ToJson(std::array<T, N>& arr)
    {
        Json j = Json::array();
        for (T& element : arr)
            j.push_back(ToJson(element));
        return j;
    }
};

// ---- reading ----------------------------------------------------------------------------------

std::string TypeName(const Json& j)
{
    // is_number() is also true for decimals, so the decimal test has to come first.
    if (j.is_number_float())
        return "a decimal number";
    if (j.is_number())
        return "an integer";
    return std::string(j.type_name());
}

// Fills one record from one JSON object and remembers which keys were claimed. Use it in two
// steps: VisitFields with the Reader, then Finish. An empty m_Error means that all is well so far.
class Reader {
public:
    Reader(const Json& object, std::string path, std::string& error)
        : m_Object(object), m_Path(std::move(path)), m_Error(error)
    {
    }

    template <class T>
    void operator()(const char* name, T& field)
    {
        // An absent key leaves the field as it was, so defaults come from whatever the record held
        // before the walk. After an error the remaining fields are skipped.
        auto it = m_Object.find(name);
        if (!m_Error.empty() || it == m_Object.end())
            return;
        m_Seen.insert(name);
        FromJson(*it, field, Join(name));
    }

    // Every key must have been a field.
    bool Finish()
    {
        // Works only after the whole walk, because until then good keys are not yet in m_Seen. An
        // earlier error is kept, since a stopped walk leaves later keys unseen and would make them
        // look unknown.
        if (!m_Error.empty())
            return false;
        for (auto it = m_Object.begin(); it != m_Object.end(); ++it) {
            if (!m_Seen.count(it.key()))
                return Fail(Join(it.key()), "unknown field");
        }
        return true;
    }

private:
    // The root has an empty path, so its fields get no leading dot: "m_Account" first, then
    // "m_Account.m_strGold" one level down.
    std::string Join(const std::string& name) const { return m_Path.empty() ? name : m_Path + "." + name; }

    // Keeps the first problem and ignores later ones. It returns false in either case, so a caller
    // can return its result directly.
    bool Fail(const std::string& path, const std::string& problem)
    {
        if (m_Error.empty())
            m_Error = path + ": " + problem;
        return false;
    }
    bool Expected(const std::string& path, const char* what, const Json& j)
    {
        return Fail(path, std::string("expected ") + what + ", found " + TypeName(j));
    }

    // The inner Reader writes to the same m_Error, which is why the result of Finish can be
    // dropped: the outer walk sees the text and stops.
    template <class Record>
    void RecordFromJson(const Json& j, Record& record, const std::string& path)
    {
        if (!j.is_object()) {
            Expected(path, "an object", j);
            return;
        }
        Reader inner(j, path, m_Error);
        VisitFields(inner, record);
        inner.Finish();
    }

    void FromJson(const Json& j, int32_t& v, const std::string& path)
    {
        // A number written with a decimal point or exponent is refused even if its value is whole,
        // so 3.0 is reported as a decimal number.
        if (!j.is_number_integer()) {
            Expected(path, "an integer", j);
            return;
        }
        // The parser stores non-negative integers as unsigned. Read as int64_t,
        // 18446744073709551615 would turn into -1 and pass the range test, so unsigned values are
        // compared as uint64_t.
        if (j.is_number_unsigned() ? j.get<uint64_t>() > uint64_t{INT32_MAX}
                                   : (j.get<int64_t>() < INT32_MIN || j.get<int64_t>() > INT32_MAX)) {
            Fail(path, "integer out of the int32 range");
            return;
        }
        v = static_cast<int32_t>(j.get<int64_t>());
    }
    void FromJson(const Json& j, bool& v, const std::string& path)
    {
        if (!j.is_boolean()) {
            Expected(path, "true or false", j);
            return;
        }
        v = j.get<bool>();
    }
    void FromJson(const Json& j, float& v, const std::string& path)
    {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            if (s == "NaN")
                v = std::numeric_limits<float>::quiet_NaN();
            else if (s == "Infinity" || s == "-Infinity")
                v = (s[0] == '-' ? -1 : 1) * std::numeric_limits<float>::infinity();
            else
                Fail(path, "expected a number, \"NaN\", \"Infinity\" or \"-Infinity\"");
            return;
        }
        if (!j.is_number()) {
            Expected(path, "a number", j);
            return;
        }
        const double d = j.get<double>();
        // Must precede the cast, because converting a double beyond the float range is undefined.
        // 1e39 stops here; whole numbers such as 5 are accepted as floats.
        if (std::fabs(d) > std::numeric_limits<float>::max()) {
            Fail(path, "number out of the float range");
            return;
        }
        v = static_cast<float>(d);
    }
    void FromJson(const Json& j, SystemLanguage& v, const std::string& path)
    {
        int32_t code = 0;
        // The int32 overload returns nothing, so success is read from the error text not having
        // grown. The code is not compared with the enum's named values.
        const size_t before = m_Error.size();
        FromJson(j, code, path);
        if (m_Error.size() == before)
            v = static_cast<SystemLanguage>(code);
    }
    void FromJson(const Json& j, std::optional<std::string>& v, const std::string& path)
    {
        if (j.is_null())
            v = std::nullopt;
        else if (j.is_string())
            v = j.get<std::string>();
        else
            Expected(path, "a text or null", j);
    }
    void FromJson(const Json& j, DateTime& v, const std::string& path)
    {
        if (!j.is_object()) {
            Expected(path, "{\"ticks\": N, \"kind\": ...}", j);
            return;
        }
        // A date is not walked by VisitFields, so Finish cannot catch its stray keys and they are
        // looked for by hand.
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() != "ticks" && it.key() != "kind") {
                Fail(path + "." + it.key(), "unknown field");
                return;
            }
        }
        const auto ticks = j.find("ticks");
        const auto kind = j.find("kind");
        if (ticks == j.end() || kind == j.end()) {
            Fail(path, "a date needs both \"ticks\" and \"kind\"");
            return;
        }
        // The tests depend on their order: integer first, then no unsigned value above INT64_MAX,
        // and only then the int64_t read that IsValidTicks needs.
        if (!ticks->is_number_integer() ||
            (ticks->is_number_unsigned() && ticks->get<uint64_t>() > uint64_t{INT64_MAX}) ||
            !DateTime::IsValidTicks(ticks->get<int64_t>())) {
            Fail(path + ".ticks", "expected an integer from 0 to " + std::to_string(DateTime::MAX_TICKS));
            return;
        }
        // A kind that is not a text ends up matching none of the three names and gets the same
        // error as a misspelt one.
        const std::string name = kind->is_string() ? kind->get<std::string>() : std::string();
        DateTimeKind eKind;
        if (name == "Unspecified")
            eKind = DateTimeKind::Unspecified;
        else if (name == "Utc")
            eKind = DateTimeKind::Utc;
        else if (name == "Local")
            eKind = DateTimeKind::Local;
        else {
            Fail(path + ".kind", "expected \"Unspecified\", \"Utc\" or \"Local\"");
            return;
        }
        v = DateTime(ticks->get<int64_t>(), eKind);
    }
    void FromJson(const Json& j, Player& v, const std::string& path) { RecordFromJson(j, v, path); }
    void FromJson(const Json& j, ItemInventory& v, const std::string& path) { RecordFromJson(j, v, path); }
    void FromJson(const Json& j, ItemMercenary& v, const std::string& path) { RecordFromJson(j, v, path); }
    void FromJson(const Json& j, Account& v, const std::string& path) { RecordFromJson(j, v, path); }
    void FromJson(const Json& j, std::optional<ItemMercenary>& v, const std::string& path)
    {
        if (j.is_null()) {
            v = std::nullopt;
            return;
        }
        // An empty slot first gets a default ItemMercenary, so fields absent from the JSON take
        // its values. A filled slot keeps its own values for them.
        if (!v)
            v = ItemMercenary();
        RecordFromJson(j, *v, path);
    }
    template <class T, size_t N>
    void FromJson(const Json& j, std::array<T, N>& arr, const std::string& path)
    {
        if (!j.is_array()) {
            Expected(path, "an array", j);
            return;
        }
        // The length must match exactly; a shorter array is not taken as a partial update.
        if (j.size() != N) {
            Fail(path, "expected " + std::to_string(N) + " elements, found " + std::to_string(j.size()));
            return;
        }
        // Elements get an indexed path, such as "name[3]", and the loop ends at the first element
        // that fails.
        for (size_t i = 0; i < N && m_Error.empty(); ++i)
            FromJson(j[i], arr[i], path + "[" + std::to_string(i) + "]");
    }

    // This and m_Error are references, so the parsed JSON and the error string must outlive the
    // Reader.
    const Json& m_Object;
    std::string m_Path;
    std::string& m_Error;
    std::set<std::string, std::less<>> m_Seen;
};

// Values the game would refuse or misread, caught here rather than in a file that then will not load.
bool CheckAccount(const Account& a, std::string& error)
{
    const std::pair<const char*, const std::optional<std::string>*> amounts[] = {{"m_strGold", &a.m_strGold},
                                                                                 {"m_strCash", &a.m_strCash},
                                                                                 {"m_strFreeCash", &a.m_strFreeCash},
                                                                                 {"m_strHighScore", &a.m_strHighScore}};
    for (auto [name, text] : amounts) {
        int32_t amount = 0;
        if (!Account::TryDecodeAmount(*text, amount)) {
            error = std::string("m_Account.") + name + ": not the Base64 of a decimal int32";
            return false;
        }
    }
    std::string bytes;
    // Null, empty and "0" are accepted without decoding. For other texts only the success of the
    // decoding counts, and the bytes are dropped. The null test must stay first, as the rest
    // dereferences the optional.
    if (a.m_strLoc && !a.m_strLoc->empty() && *a.m_strLoc != "0" && !Base64Decode(*a.m_strLoc, bytes)) {
        error = "m_Account.m_strLoc: not Base64";
        return false;
    }
    if (a.m_nSelectTankSlot < 0 || a.m_nSelectTankSlot >= PlayerTank::MAX_TANK) {
        error = "m_Account.m_nSelectTankSlot: " + std::to_string(a.m_nSelectTankSlot) + " is not a slot (0..29)";
        return false;
    }
    return true;
}

}  // namespace

// Works on a copy because VisitFields needs a non-const SaveData while the caller's is const.
std::string SaveToJson(const SaveData& save)
{
    SaveData copy = save;
    Writer w;
    VisitFields(w, copy);
    return w.m_Out.dump(2) + "\n";
}

// All or nothing: on false, save is unchanged and error holds the reason.
bool SaveFromJson(std::string_view json, SaveData& save, std::string& error)
{
    // Readers take a non-empty error for a failure that already happened, so text left from an
    // earlier call would make them skip all fields.
    error.clear();
    Json root;
    try {
        root = Json::parse(json);
    } catch (const Json::exception& e) {  // syntax, and numbers beyond a double's range
        error = std::string("not valid JSON: ") + e.what();
        return false;
    }
    if (!root.is_object()) {
        error = "expected a JSON object with the field \"m_Account\"";
        return false;
    }
    SaveData result = save;
    Reader reader(root, "", error);
    VisitFields(reader, result);
    // CheckAccount runs only after a clean walk, so it cannot overwrite a Reader's message. It
    // sees the merged account, including values the JSON did not mention.
    if (!reader.Finish() || !CheckAccount(result.m_Account, error))
        return false;
    save = std::move(result);
    return true;
}

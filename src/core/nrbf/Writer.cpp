// Lays a Graph out as BinaryFormatter would. The order of id requests is the whole trick: the root,
// each library at first use, then every non-null string, array, object or value type in the order the
// writer meets it. A request for something already known still uses up a counter value, except when
// it is the very thing asked for just before.
#include "core/nrbf/Graph.h"
#include "core/nrbf/IdMap.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <span>
#include <new>
#include <unordered_map>

namespace mg::nrbf {

namespace {

// Only inline values add depth, since WriteSlot passes depth + 1 to WriteClass for them while
// classes and arrays go through the queue. Queued records start at depth 0, so 256 nested levels
// pass and the 257th fails instead of using up the call stack.
constexpr int kMaxInlineDepth = 256;

// A slot whose kind promises a node must carry one.
bool Valid(const Slot& s)
{
    // Run, WriteClass and WriteArray check slots here first, so WriteSlot can dereference the node
    // without testing it again.
    switch (s.kind) {
    case Slot::Kind::String: return s.string != nullptr;
    case Slot::Kind::Class:
    case Slot::Kind::Inline: return s.object != nullptr;
    case Slot::Kind::Array: return s.array != nullptr;
    default: return true;
    }
}

// Where a value sits, spelled out only when something fails there: "Account.m_nID", "array 7[3]".
struct Where {
    const std::string* owner = nullptr;   // the class; null for an array
    const std::string* member = nullptr;  // null for the class itself
    int32_t arrayId = 0;
    size_t index = SIZE_MAX;

    Where At(size_t i) const { return {owner, member, arrayId, i}; }
    std::string Text() const
    {
        std::string text = !owner   ? "array " + std::to_string(arrayId)
                           : member ? *owner + "." + *member
                                    : "class " + *owner;
        if (index != SIZE_MAX)
            text += "[" + std::to_string(index) + "]";
        return text;
    }
};

class Emitter {
public:
    Emitter(std::vector<uint8_t>& out, const WriteOptions& options) : m_Out(out), m_Options(options) {}

    bool Run(const Graph& graph);
    const std::string& Error() const { return m_Error; }

private:
    // A non-null array selects WriteArray, otherwise object is written. The id is fixed when the
    // node is queued, so references to it can precede its record. The pointers are borrowed from
    // the graph, which must outlive the run.
    struct Queued {
        const ClassNode* object;
        const ArrayNode* array;
        int32_t id;
    };
    // The id of the object whose record spelled out the members, and the definition it was written
    // from, kept for comparison.
    struct Layout {
        int32_t id;
        const ClassDef* def;
    };

    // Keeps the first message, which is the most specific one, and returns false so that callers
    // can fail in one statement.
    bool Fail(std::string what)
    {
        if (m_Error.empty())
            m_Error = std::move(what);
        return false;
    }

    void U8(uint8_t v) { m_Out.push_back(v); }
    // Least significant byte first, whatever the host order: Fixed(0x0102, 4) writes 02 01 00 00.
    void Fixed(uint64_t v, int size)
    {
        for (int i = 0; i < size; ++i)
            m_Out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { Fixed(static_cast<uint32_t>(v), 4); }
    void Lps(const std::string& s);
    void Record(RecordType t) { U8(static_cast<uint8_t>(t)); }

    bool NextId(int32_t& id);
    bool Request(const void* key, int32_t& id, bool& isNew);
    bool InlineId(int32_t& id);
    bool Library(const std::string& name, int32_t& id);

    bool Raw(const Primitive& p, PrimitiveType expected, const Where& where);
    bool CharUnits(const std::vector<Primitive>& chars, const Where& where);
    bool FixedElements(const std::vector<Primitive>& elements, PrimitiveType type, int size, const Where& where);
    void AdditionalInfo(const MemberType& t);
    bool CheckTypes(std::span<const MemberType> types, const Where& where);
    bool EnsureMemberLibraries(const ClassNode& node);
    bool WriteClass(const ClassNode& node, int32_t id, int depth);
    bool WriteArray(const ArrayNode& node, int32_t id, int depth);
    bool WriteSlot(const Slot& slot, int depth, const Where& where);
    bool WriteElements(const ArrayNode& node, bool runs, int depth, const Where& where);

    std::vector<uint8_t>& m_Out;
    WriteOptions m_Options;
    std::string m_Error;
    int32_t m_Counter = 1;
    const void* m_Previous = nullptr;
    int32_t m_PreviousId = 0;
    detail::IdMap<const void*, int32_t> m_Ids;  // object ids by node address
    std::unordered_map<std::string, int32_t> m_Libraries;
    const std::string* m_LastLibrary = nullptr;
    int32_t m_LastLibraryId = 0;
    // Keyed by class name alone, so it holds just the latest layout written under that name.
    std::unordered_map<std::string, Layout> m_Layouts;
    std::deque<Queued> m_Queue;
};

void Emitter::Lps(const std::string& s)
{
    // The length counts bytes, not characters, and goes out in groups of seven bits, lowest first,
    // with the top bit set while more follow: 300 becomes AC 02. The do loop runs at least once,
    // so an empty string still writes a 0 byte.
    uint32_t n = static_cast<uint32_t>(s.size());
    do {
        uint8_t b = n & 0x7F;
        n >>= 7;
        if (n)
            b |= 0x80;
        U8(b);
    } while (n);
    m_Out.insert(m_Out.end(), s.begin(), s.end());
}

bool Emitter::NextId(int32_t& id)
{
    // Stops before the increment could overflow, so the highest id handed out is INT32_MAX - 1.
    if (m_Counter == INT32_MAX)
        return Fail("more objects than object ids");
    id = m_Counter++;
    return true;
}

bool Emitter::Request(const void* key, int32_t& id, bool& isNew)
{
    if (key == m_Previous) {
        isNew = false;
        id = m_PreviousId;
        return true;
    }
    const int32_t* known = m_Ids.Find(key);
    isNew = known == nullptr;
    if (isNew || m_Options.repeatsUseIds) {
        int32_t fresh = 0;
        if (!NextId(fresh))
            return false;
        if (isNew)
            m_Ids.Insert(key, fresh);
        id = isNew ? fresh : *known;
    } else {
        id = *known;
    }
    m_Previous = key;
    m_PreviousId = id;
    return true;
}

bool Emitter::InlineId(int32_t& id)
{
    // Inline values never enter m_Ids, so a node placed inline twice is written twice under two
    // ids. m_Previous is also left as it was.
    if (!NextId(id))
        return false;
    // Only the sign changes and the counter has still moved on: 5 is written as -5 and the next id
    // is 6.
    if (m_Options.negativeValueTypeIds)
        id = -id;
    return true;
}

bool Emitter::Library(const std::string& name, int32_t& id)
{
    id = 0;
    if (name.empty())
        return true;
    // Every class of a graph usually names one library: the last one asked for is tried first.
    if (m_LastLibrary && (m_LastLibrary == &name || *m_LastLibrary == name)) {
        id = m_LastLibraryId;
        return true;
    }
    if (auto it = m_Libraries.find(name); it != m_Libraries.end()) {
        id = it->second;
        m_LastLibrary = &name;
        m_LastLibraryId = id;
        return true;
    }
    if (!NextId(id))
        return false;
    m_Libraries.emplace(name, id);
    m_LastLibrary = &name;
    m_LastLibraryId = id;
    m_Previous = nullptr;  // the library's key is a fresh object that nothing can repeat
    Record(RecordType::BinaryLibrary);
    I32(id);
    Lps(name);
    return true;
}

bool Emitter::Raw(const Primitive& p, PrimitiveType expected, const Where& where)
{
    if (p.Type() != expected)
        return Fail(where.Text() + ": holds " + p.Describe() + " where " + PrimitiveTypeName(expected) +
                    " is declared");
    // Numbers and dates are their bits; a Boolean's bits are already 0 or 1.
    if (const int size = FixedPrimitiveSize(expected)) {
        Fixed(p.Bits(), size);
        return true;
    }
    switch (expected) {
    case PrimitiveType::Decimal: Lps(p.Text()); return true;
    case PrimitiveType::Char: {
        const char16_t c = p.AsChar();
        if (c >= 0xD800 && c <= 0xDFFF)
            return Fail(where.Text() + ": a lone surrogate Char");
        if (c < 0x80) {
            U8(static_cast<uint8_t>(c));
        } else if (c < 0x800) {
            U8(static_cast<uint8_t>(0xC0 | (c >> 6)));
            U8(static_cast<uint8_t>(0x80 | (c & 0x3F)));
        } else {
            U8(static_cast<uint8_t>(0xE0 | (c >> 12)));
            U8(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            U8(static_cast<uint8_t>(0x80 | (c & 0x3F)));
        }
        return true;
    }
    default: break;
    }
    return Fail(where.Text() + ": " + PrimitiveTypeName(expected) + " cannot be a member or element");
}

// The payload of a number or date array, laid down in one pass over a buffer grown once.
bool Emitter::FixedElements(const std::vector<Primitive>& elements, PrimitiveType type, int size, const Where& where)
{
    for (size_t i = 0; i < elements.size(); ++i)
        if (elements[i].Type() != type)
            return Raw(elements[i], type, where.At(i));
    const size_t start = m_Out.size();
    m_Out.resize(start + elements.size() * static_cast<size_t>(size));
    uint8_t* out = m_Out.data() + start;
    for (const Primitive& p : elements) {
        const uint64_t bits = p.Bits();
        for (int k = 0; k < size; ++k)
            *out++ = static_cast<uint8_t>(bits >> (8 * k));
    }
    return true;
}

// A char[] is one UTF-8 text: a surrogate pair becomes one 4-byte sequence.
bool Emitter::CharUnits(const std::vector<Primitive>& chars, const Where& where)
{
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].Type() != PrimitiveType::Char)
            return Raw(chars[i], PrimitiveType::Char, where);
        const char16_t hi = chars[i].AsChar();
        if (hi >= 0xD800 && hi <= 0xDBFF && i + 1 < chars.size() && chars[i + 1].Type() == PrimitiveType::Char) {
            const char16_t lo = chars[i + 1].AsChar();
            if (lo >= 0xDC00 && lo <= 0xDFFF) {
                const uint32_t cp = 0x10000 + ((static_cast<uint32_t>(hi) - 0xD800) << 10) + (lo - 0xDC00);
                U8(static_cast<uint8_t>(0xF0 | (cp >> 18)));
                U8(static_cast<uint8_t>(0x80 | ((cp >> 12) & 0x3F)));
                U8(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
                U8(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
                ++i;
                continue;
            }
        }
        if (!Raw(chars[i], PrimitiveType::Char, where))
            return false;
    }
    return true;
}

// Libraries of Class types are always written before the record that names them.
void Emitter::AdditionalInfo(const MemberType& t)
{
    // String, Object, ObjectArray and StringArray need nothing beyond their kind byte.
    switch (t.binary) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: U8(static_cast<uint8_t>(t.primitive)); break;
    case BinaryType::SystemClass: Lps(t.className); break;
    case BinaryType::Class: {
        Lps(t.className);
        // A lookup only, not a call to Library, because a record is already being written at this
        // point.
        auto it = m_Libraries.find(t.library);
        I32(it == m_Libraries.end() ? 0 : it->second);
        break;
    }
    default: break;
    }
}

bool Emitter::CheckTypes(std::span<const MemberType> types, const Where& where)
{
    for (const MemberType& t : types) {
        if (t.binary > BinaryType::PrimitiveArray)
            return Fail(where.Text() + ": unknown member kind");
        if (t.binary == BinaryType::Class && t.library.empty())
            return Fail(where.Text() + ": class type " + t.className + " has no library");
        if ((t.binary == BinaryType::Primitive || t.binary == BinaryType::PrimitiveArray) &&
            !IsBoxablePrimitive(t.primitive))
            return Fail(where.Text() + ": " + PrimitiveTypeName(t.primitive) + " cannot be a member or element");
    }
    return true;
}

// The library of each member's value (its declared type when null) comes before the object's record.
bool Emitter::EnsureMemberLibraries(const ClassNode& node)
{
    // WriteClass has already checked that values and memberTypes have the same length, which the
    // shared index depends on.
    const ClassDef& def = *node.def;
    int32_t unused = 0;
    for (size_t i = 0; i < def.memberTypes.size(); ++i) {
        const MemberType& t = def.memberTypes[i];
        if (t.binary == BinaryType::Primitive || t.binary == BinaryType::String)
            continue;
        const Slot& v = node.values[i];
        const std::string* lib = nullptr;
        // The value's actual class may differ from the declared one. Its library is requested
        // first, so when both are new it gets the lower id. A system class has an empty library
        // name, which Library ignores.
        if ((v.kind == Slot::Kind::Class || v.kind == Slot::Kind::Inline) && v.object->def)
            lib = &v.object->def->library;
        else if (v.kind == Slot::Kind::Array && v.array->elementType.binary == BinaryType::Class)
            lib = &v.array->elementType.library;
        if (lib && !Library(*lib, unused))
            return false;
        // Needed even when the value comes from another library, because AdditionalInfo writes the
        // id of the declared one.
        if (t.binary == BinaryType::Class && !Library(t.library, unused))
            return false;
    }
    return true;
}

bool Emitter::WriteClass(const ClassNode& node, int32_t id, int depth)
{
    if (depth > kMaxInlineDepth)
        return Fail("value types nested deeper than " + std::to_string(kMaxInlineDepth));
    if (!node.def)
        return Fail("object " + std::to_string(id) + " has no class");
    const ClassDef& def = *node.def;
    if (def.memberTypes.size() != def.memberNames.size() || node.values.size() != def.memberNames.size())
        return Fail("class " + def.name + ": " + std::to_string(def.memberNames.size()) + " members, " +
                    std::to_string(def.memberTypes.size()) + " types, " + std::to_string(node.values.size()) +
                    " values");
    for (const Slot& v : node.values)
        if (!Valid(v))
            return Fail("class " + def.name + ": a slot without its node");
    int32_t ownLibrary = 0;
    if (!CheckTypes(def.memberTypes, Where{&def.name}) || !Library(def.library, ownLibrary) ||
        !EnsureMemberLibraries(node))
        return false;

    auto known = m_Layouts.find(def.name);
    // The same ClassDef (instances made from one description) is the same layout without comparing.
    const bool shared = known != m_Layouts.end() && known->second.def == &def;
    bool same = shared || (known != m_Layouts.end() && known->second.def->library == def.library &&
                           known->second.def->memberNames == def.memberNames);
    for (size_t i = 0; same && !shared && i < def.memberTypes.size(); ++i)
        same = known->second.def->memberTypes[i].SameAs(def.memberTypes[i]);
    if (same) {
        Record(RecordType::ClassWithId);
        I32(id);
        I32(known->second.id);
    } else {
        Record(def.library.empty() ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
        I32(id);
        Lps(def.name);
        I32(static_cast<int32_t>(def.memberNames.size()));
        for (const std::string& name : def.memberNames)
            Lps(name);
        for (const MemberType& t : def.memberTypes)
            U8(static_cast<uint8_t>(t.binary));
        for (const MemberType& t : def.memberTypes)
            AdditionalInfo(t);
        if (!def.library.empty())
            I32(ownLibrary);
        m_Layouts[def.name] = {id, &def};
    }
    for (size_t i = 0; i < def.memberNames.size(); ++i) {
        const MemberType& t = def.memberTypes[i];
        const Slot& v = node.values[i];
        const Where where{&def.name, &def.memberNames[i]};
        if (t.binary == BinaryType::Primitive) {
            if (v.kind != Slot::Kind::Primitive)
                return Fail(where.Text() + ": a " + PrimitiveTypeName(t.primitive) + " member needs a primitive value");
            if (!Raw(v.primitive, t.primitive, where))
                return false;
        } else if (!WriteSlot(v, depth, where)) {
            return false;
        }
    }
    return true;
}

bool Emitter::WriteSlot(const Slot& slot, int depth, const Where& where)
{
    int32_t id = 0;
    bool isNew = false;
    switch (slot.kind) {
    case Slot::Kind::Null: Record(RecordType::ObjectNull); return true;
    case Slot::Kind::Primitive:
        if (!IsBoxablePrimitive(slot.primitive.Type()))
            return Fail(where.Text() + ": a boxed " + PrimitiveTypeName(slot.primitive.Type()));
        Record(RecordType::MemberPrimitiveTyped);
        U8(static_cast<uint8_t>(slot.primitive.Type()));
        return Raw(slot.primitive, slot.primitive.Type(), where);
    case Slot::Kind::String:
        if (!Request(slot.string, id, isNew))
            return false;
        if (isNew) {
            Record(RecordType::BinaryObjectString);
            I32(id);
            Lps(*slot.string);
        } else {
            Record(RecordType::MemberReference);
            I32(id);
        }
        return true;
    case Slot::Kind::Class:
    case Slot::Kind::Array: {
        const void* key = slot.kind == Slot::Kind::Class ? static_cast<const void*>(slot.object)
                                                         : static_cast<const void*>(slot.array);
        if (!Request(key, id, isNew))
            return false;
        if (isNew)
            m_Queue.push_back({slot.object, slot.kind == Slot::Kind::Array ? slot.array : nullptr, id});
        Record(RecordType::MemberReference);
        I32(id);
        return true;
    }
    case Slot::Kind::Inline: return InlineId(id) && WriteClass(*slot.object, id, depth + 1);
    }
    return Fail(where.Text() + ": unknown slot kind");
}

bool Emitter::WriteElements(const ArrayNode& node, bool runs, int depth, const Where& where)
{
    size_t nulls = 0;
    auto flush = [&] {
        if (nulls == 1 || (nulls > 0 && !runs)) {
            for (; nulls > 0; --nulls)
                Record(RecordType::ObjectNull);
        } else if (nulls > 0 && nulls < 256) {
            Record(RecordType::ObjectNullMultiple256);
            U8(static_cast<uint8_t>(nulls));
        } else if (nulls > 0) {
            Record(RecordType::ObjectNullMultiple);
            I32(static_cast<int32_t>(nulls));
        }
        nulls = 0;
    };
    for (size_t i = 0; i < node.elements.size(); ++i) {
        if (node.elements[i].kind == Slot::Kind::Null) {
            ++nulls;
            continue;
        }
        flush();
        if (!WriteSlot(node.elements[i], depth, where.At(i)))
            return false;
    }
    flush();
    return true;
}

bool Emitter::WriteArray(const ArrayNode& node, int32_t id, int depth)
{
    const Where where{nullptr, nullptr, id};
    if (node.lengths.empty() || node.lengths.size() > 32)
        return Fail(where.Text() + ": rank " + std::to_string(node.lengths.size()));
    const bool offsets = node.arrayType == BinaryArrayType::SingleOffset ||
                         node.arrayType == BinaryArrayType::JaggedOffset ||
                         node.arrayType == BinaryArrayType::RectangularOffset;
    if (offsets && node.lowerBounds.size() != node.lengths.size())
        return Fail(where.Text() + ": lower bounds do not match the rank");
    size_t total = 1;
    for (int32_t n : node.lengths) {
        if (n < 0)
            return Fail(where.Text() + ": negative length");
        total *= static_cast<size_t>(n);
    }
    if (!CheckTypes(std::span<const MemberType>(&node.elementType, 1), where))
        return false;
    for (const Slot& v : node.elements)
        if (!Valid(v))
            return Fail(where.Text() + ": a slot without its node");
    const bool raw = node.elementType.binary == BinaryType::Primitive;
    const size_t width = static_cast<size_t>(FixedPrimitiveSize(node.elementType.primitive));
    const bool laidOut = raw && !node.laidOut.empty();
    if (laidOut && (width == 0 || !node.primitives.empty()))
        return Fail(where.Text() + ": only a number array's payload can be laid out, and then no elements given");
    const size_t given = laidOut ? node.laidOut.size() / width : raw ? node.primitives.size() : node.elements.size();
    if (given != total || (laidOut && node.laidOut.size() % width != 0))
        return Fail(where.Text() + ": " + std::to_string(total) + " elements declared, " + std::to_string(given) +
                    " given");

    const bool single = node.arrayType == BinaryArrayType::Single && node.lengths.size() == 1;
    if (single &&
        (raw || node.elementType.binary == BinaryType::String || node.elementType.binary == BinaryType::Object)) {
        Record(raw                                             ? RecordType::ArraySinglePrimitive
               : node.elementType.binary == BinaryType::String ? RecordType::ArraySingleString
                                                               : RecordType::ArraySingleObject);
        I32(id);
        I32(node.lengths[0]);
        if (!raw)
            return WriteElements(node, m_Options.nullRuns, depth, where);
        U8(static_cast<uint8_t>(node.elementType.primitive));
    } else {
        int32_t unused = 0;
        if (node.elementType.binary == BinaryType::Class && !Library(node.elementType.library, unused))
            return false;
        Record(RecordType::BinaryArray);
        I32(id);
        U8(static_cast<uint8_t>(node.arrayType));
        I32(static_cast<int32_t>(node.lengths.size()));
        for (int32_t n : node.lengths)
            I32(n);
        if (offsets)
            for (int32_t b : node.lowerBounds)
                I32(b);
        U8(static_cast<uint8_t>(node.elementType.binary));
        AdditionalInfo(node.elementType);
        if (!raw)
            return WriteElements(node, m_Options.nullRuns && single, depth, where);
    }
    if (node.elementType.primitive == PrimitiveType::Char)
        return CharUnits(node.primitives, where);
    if (laidOut) {
        m_Out.insert(m_Out.end(), node.laidOut.begin(), node.laidOut.end());
        return true;
    }
    if (width > 0)
        return FixedElements(node.primitives, node.elementType.primitive, static_cast<int>(width), where);
    for (size_t i = 0; i < node.primitives.size(); ++i)
        if (!Raw(node.primitives[i], node.elementType.primitive, where.At(i)))
            return false;
    return true;
}

bool Emitter::Run(const Graph& graph)
{
    const Slot& root = graph.Root();
    const void* key = root.kind == Slot::Kind::String  ? static_cast<const void*>(root.string)
                      : root.kind == Slot::Kind::Array ? static_cast<const void*>(root.array)
                                                       : static_cast<const void*>(root.object);
    if (root.kind == Slot::Kind::Null || root.kind == Slot::Kind::Primitive || !Valid(root) || !key)
        return Fail("the root must be an object, an array or a string");
    m_Ids.Reserve(graph.NodeCount());
    int32_t rootId = 0;
    bool isNew = false;
    if (!Request(key, rootId, isNew))
        return false;
    Record(RecordType::SerializedStreamHeader);
    I32(rootId);
    I32(-1);
    I32(1);
    I32(0);
    if (root.kind == Slot::Kind::String) {
        Record(RecordType::BinaryObjectString);
        I32(rootId);
        Lps(*root.string);
    } else {
        m_Queue.push_back({root.object, root.kind == Slot::Kind::Array ? root.array : nullptr, rootId});
    }
    while (!m_Queue.empty()) {
        const Queued next = m_Queue.front();
        m_Queue.pop_front();
        if (!(next.array ? WriteArray(*next.array, next.id, 0) : WriteClass(*next.object, next.id, 0)))
            return false;
    }
    Record(RecordType::MessageEnd);
    return true;
}

}  // namespace

bool Write(const Graph& graph, std::vector<uint8_t>& out, std::string& error, const WriteOptions& options)
{
    error.clear();
    // The stream is appended to whatever out already holds. On failure out is cut back to this
    // size, so the caller never sees half a stream.
    const size_t start = out.size();
    try {
        Emitter emitter(out, options);
        if (emitter.Run(graph))
            return true;
        error = emitter.Error();
    } catch (const std::bad_alloc&) {
        error = "out of memory while writing the stream";
    }
    out.resize(start);
    return false;
}

}  // namespace mg::nrbf

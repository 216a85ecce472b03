/*
 * Turns a save record into a byte stream and back. For encoding, the Visit functions walk the
 * account with a ClassBuilder, which lays down a graph that nrbf::Write puts into bytes. For
 * decoding, nrbf::Read makes a document and Bind runs the same Visit functions with a Binder, so
 * both directions share one list of member names. Class layouts are described once in SharedDefs
 * and reused by later saves. While binding, the first fault is kept in a shared BindState and
 * stops further look-ups, and the caller's record is replaced only when the whole account was
 * bound.
 */
#include "core/SaveCodec.h"

#include "core/Account.h"
#include "core/SaveData.h"
#include "core/SaveFields.h"
#include "core/nrbf/Nrbf.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <new>

namespace nrbf = mg::nrbf;

namespace {

using nrbf::MemberType;
using nrbf::Primitive;
using nrbf::PrimitiveType;
using nrbf::Slot;

// ---- Encoding: the account as a graph for the writer ------------------------------------------

struct Defs {
    // An entry is null until the first instance of its class is built; ClassBuilder takes that as
    // the sign to describe the members.
    std::shared_ptr<nrbf::ClassDef> saveData, account, player, inventory, mercenary, language;
};

MemberType OurClass(const char* name) { return MemberType::OfClass(name, SaveCodec::LIBRARY); }

// A primitive member's type, made when asked.
auto Of(PrimitiveType type)
{
    return [type] { return MemberType::OfPrimitive(type); };
}

// Describes one instance; the first instance of a class also declares its members.
class ClassBuilder {
public:
    // def refers to the caller's Defs entry, so filling it in the body makes the next builder of
    // this class reuse it. m_Fresh is settled before that; taken afterwards it would be false and
    // no member would be declared.
    ClassBuilder(nrbf::Graph& graph, Defs& defs, std::shared_ptr<nrbf::ClassDef>& def, const char* className)
        : m_Graph(graph), m_Defs(defs), m_Fresh(!def)
    {
        if (m_Fresh)
            def = nrbf::ClassDef::Make(className, SaveCodec::LIBRARY);
        m_Def = def;
        m_Node = graph.NewClass(def);
        // Add appends, so the list has to start empty for value i to belong to member i of the
        // class.
        m_Node->values.clear();
    }

    nrbf::ClassNode* Node() const { return m_Node; }

    void Text(const char* name, const std::optional<std::string>& s)
    {
        // A missing text is written as null and not as an empty string, so that Binder::Text can
        // restore the difference.
        Add(
            name, [] { return MemberType::OfString(); }, s ? Slot::Of(m_Graph.NewString(*s)) : Slot::Null());
    }
    // The field already holds the encoded text and goes out as it is; decoding is tried only when
    // reading, in Binder::Amount.
    void Amount(const char* name, const std::optional<std::string>& s) { Text(name, s); }
    void Int(const char* name, int32_t v) { Add(name, Of(PrimitiveType::Int32), Slot::Of(Primitive::Int32(v))); }
    void Bool(const char* name, bool v) { Add(name, Of(PrimitiveType::Boolean), Slot::Of(Primitive::Boolean(v))); }
    void Float(const char* name, float v) { Add(name, Of(PrimitiveType::Single), Slot::Of(Primitive::Single(v))); }
    void Date(const char* name, const DateTime& t)
    {
        Add(name, Of(PrimitiveType::DateTime), Slot::Of(Primitive::DateTime(t.Ticks(), static_cast<int>(t.Kind()))));
    }
    // Number arrays are laid down as they are written: little-endian, one byte per Boolean.
    template <size_t N>
    void IntArray(const char* name, const std::array<int32_t, N>& values)
    {
        nrbf::ArrayNode* a = m_Graph.NewNumberArray(PrimitiveType::Int32, N);
        // Written through a bare pointer, so laidOut must already have room for N numbers of four
        // bytes.
        uint8_t* out = a->laidOut.data();
        // The value 258 comes out as 02 01 00 00. Going through uint32_t makes the shifts work on
        // the plain bit pattern, so -1 becomes four FF bytes.
        for (const int32_t v : values)
            for (int k = 0; k < 4; ++k)
                *out++ = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k));
        Add(
            name, [] { return MemberType::OfPrimitiveArray(PrimitiveType::Int32); }, Slot::Of(a));
    }
    template <size_t N>
    void BoolArray(const char* name, const std::array<bool, N>& values)
    {
        nrbf::ArrayNode* a = m_Graph.NewNumberArray(PrimitiveType::Boolean, N);
        std::transform(values.begin(), values.end(), a->laidOut.begin(), [](bool v) { return uint8_t{v}; });
        Add(
            name, [] { return MemberType::OfPrimitiveArray(PrimitiveType::Boolean); }, Slot::Of(a));
    }
    template <size_t N>
    void MercenarySlots(const char* name, const std::array<int32_t, N>& values)
    {
        // Written like any other number array. The separate method exists for Binder, which has a
        // special case for these arrays when the file holds no mercenaries.
        IntArray(name, values);
    }
    template <size_t N>
    void Players(const char* name, const std::array<Player, N>& players)
    {
        nrbf::ArrayNode* a = m_Graph.NewSingleArray(OurClass("Player"), N);
        for (size_t i = 0; i < N; ++i) {
            // Each element gets its own builder but shares one layout entry, so if the class is
            // still undescribed, element 0 declares the members and the rest only add values.
            ClassBuilder b(m_Graph, m_Defs, m_Defs.player, "Player");
            VisitPlayer(players[i], b);
            a->elements[i] = Slot::Of(b.Node());
        }
        Add(
            name, [] { return OurClass("Player[]"); }, Slot::Of(a));
    }
    void Inventory(const char* name, const ItemInventory& inventory)
    {
        ClassBuilder b(m_Graph, m_Defs, m_Defs.inventory, "ItemInventory");
        VisitInventory(inventory, b);
        Add(
            name, [] { return OurClass("ItemInventory"); }, Slot::Of(b.Node()));
    }
    void Mercenary(const char* name, const std::optional<ItemMercenary>& mercenary)
    {
        // Stays as made when there are no mercenaries. The member is added all the same, because
        // leaving it out would shift every later value against the declared members.
        Slot slot;
        if (mercenary) {
            ClassBuilder b(m_Graph, m_Defs, m_Defs.mercenary, "ItemMercenary");
            VisitMercenary(*mercenary, b);
            slot = Slot::Of(b.Node());
        }
        Add(
            name, [] { return OurClass("ItemMercenary"); }, slot);
    }
    // An enum: a value type with one member, written inline.
    void Language(const char* name, SystemLanguage e)
    {
        ClassBuilder b(m_Graph, m_Defs, m_Defs.language, "SystemLanguage");
        // value__ is the name .NET gives the field that holds an enum's number; Binder::Language
        // looks for the same name.
        b.Int("value__", static_cast<int32_t>(e));
        Add(
            name, [] { return OurClass("SystemLanguage"); }, Slot::Inline(b.Node()));
    }
    void Object(const char* name, const char* className, const nrbf::ClassNode* node)
    {
        Add(
            name, [className] { return OurClass(className); }, Slot::Of(node));
    }

private:
    // The member's type is made only while the class is still being described.
    template <class TypeOf>
    void Add(const char* name, TypeOf typeOf, Slot value)
    {
        // Values are matched to members by position alone, so every visit of a class must add the
        // same members in the same order.
        if (m_Fresh)
            m_Def->Add(name, typeOf());
        m_Node->values.push_back(std::move(value));
    }

    nrbf::Graph& m_Graph;
    Defs& m_Defs;
    bool m_Fresh;
    std::shared_ptr<nrbf::ClassDef> m_Def;
    nrbf::ClassNode* m_Node;
};

// text on one line for a log or a message: control bytes, backslashes and bytes that are not UTF-8
// are escaped (\n, \x01), and it is cut after maxBytes with "...".
std::string OneLine(std::string_view text, size_t maxBytes = 240)
{
    std::string out;
    // The 8 spare bytes cover the overshoot at the cut: with a limit of 240, a last step of four
    // bytes can reach 243, and the dots make it 246.
    out.reserve(std::min(text.size(), maxBytes) + 8);
    for (size_t i = 0; i < text.size();) {
        if (out.size() >= maxBytes) {
            out += "...";
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        // The first byte tells how many bytes the UTF-8 character takes; 0 marks a byte that
        // cannot start one, such as a stray continuation byte.
        const size_t length = c < 0x80             ? 1
                              : (c & 0xE0) == 0xC0 ? 2
                              : (c & 0xF0) == 0xE0 ? 3
                              : (c & 0xF8) == 0xF0 ? 4
                                                   : 0;
        // The size test comes before the loop so that a character cut off at the end is not read
        // past the text. Lead bytes C0 and C1 are refused because they could only start overlong
        // forms of ASCII.
        bool whole = length > 0 && i + length <= text.size() && (length == 1 || c >= 0xC2);
        for (size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        // Characters of several bytes are copied whole; a single byte must also be printable and
        // not a backslash, which would be confused with the escapes below.
        if (whole && (length > 1 || (c >= 0x20 && c != 0x7F && c != '\\'))) {
            out.append(text, i, length);
            i += length;
            continue;
        }
        switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\\': out += "\\\\"; break;
        default: {
            static const char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
        }
        // Moves on by one byte only, so a broken character is escaped byte by byte: E2 followed by
        // 'A' gives \xe2 and then a plain A.
        ++i;
    }
    return out;
}

// ---- Decoding: bind a read document by class and member names ---------------------------------

// "Game.Data.Player[]" -> "Player[]": other builds may use a namespace, nested types use '+'.
std::string_view ShortName(std::string_view full)
{
    // The result is a view into the argument and lives no longer than its characters do.
    const size_t cut = full.find_last_of(".+");
    return cut == std::string_view::npos ? full : full.substr(cut + 1);
}

struct BindState {
    // Empty means no fault so far, which is what Binder::Ok tests.
    std::string error;
    std::vector<std::string> resets;  // amounts read as 0
    bool noMercenary = false;         // the file predates mercenaries: their slot arrays may be absent too
};

// Where each member of a class was found, in visit order. The players share one layout, so only the
// first is looked up by name and checked against its declared types; the rest follow its steps.
struct BindPlan {
    // The layout the steps were recorded from; they hold only for objects with this same
    // ClassInfo.
    const nrbf::ClassInfo* info = nullptr;
    std::array<std::pair<const char*, int>, 16> steps{};  // the visit's name, the member's index or -1
    // Goes on counting past the room in steps, which is how Players notices that a plan is
    // incomplete and must not be followed.
    size_t count = 0;
    bool ready = false;  // recorded by a visit that finished without fault
};

// The reading counterpart of ClassBuilder, with the same method names so that one Visit function
// can drive either. A member absent from the file generally leaves its field as it was. A child
// refers to its parent and to the shared state, so both must outlive it.
class Binder {
public:
    Binder(const nrbf::Object& object, const char* root, BindState& state)
        : m_Object(object), m_Name(root), m_State(state)
    {
    }
    // The object in member `name` (element `index` of it, when given) of the parent's object.
    Binder(const nrbf::Object& object, const Binder& parent, const char* name, size_t index = SIZE_MAX,
           BindPlan* plan = nullptr)
        : m_Object(object), m_Parent(&parent), m_Name(name), m_Index(index), m_State(parent.m_State), m_Plan(plan)
    {
        // A plan not yet ready is started over for this object, with its count back at 0. A ready
        // plan is dropped when the object has another layout, and its members are then looked up
        // by name.
        if (m_Plan && !m_Plan->ready)
            *m_Plan = {object.Info()};
        else if (m_Plan && m_Plan->info != object.Info())
            m_Plan = nullptr;
    }

    bool Ok() const { return m_State.error.empty(); }

    void Text(const char* name, std::optional<std::string>& field)
    {
        const nrbf::Value* v = Find(name, nrbf::BinaryType::String);
        if (!v)
            return;
        if (v->IsNull())
            field.reset();
        else if (const std::string_view* s = v->AsString())
            field.emplace(*s);
        else
            Fail(name, "is not a text");
    }
    // One amount that does not decode costs that amount, not the account: it reads as 0 and is
    // reported. A negative amount is held at 0, as the ceilings hold amounts below them.
    void Amount(const char* name, std::optional<std::string>& field)
    {
        // An absent member leaves the new-account text in the field, and that text then goes
        // through the same decoding test.
        Text(name, field);
        if (!Ok())
            return;
        int32_t amount = 0;
        if (!Account::TryDecodeAmount(field, amount)) {
            m_State.resets.push_back(Path() + "." + name);
            field = Account::EncodeAmount(0);
        } else if (amount < 0) {
            field = Account::EncodeAmount(0);
        }
    }
    void Int(const char* name, int32_t& field)
    {
        if (uint64_t bits = 0; PrimitiveMember(name, PrimitiveType::Int32, bits))
            field = static_cast<int32_t>(static_cast<uint32_t>(bits));
    }
    void Bool(const char* name, bool& field)
    {
        if (uint64_t bits = 0; PrimitiveMember(name, PrimitiveType::Boolean, bits))
            field = bits != 0;
    }
    void Float(const char* name, float& field)
    {
        if (uint64_t bits = 0; PrimitiveMember(name, PrimitiveType::Single, bits))
            field = std::bit_cast<float>(static_cast<uint32_t>(bits));
    }
    void Date(const char* name, DateTime& field)
    {
        uint64_t bits = 0;
        if (!PrimitiveMember(name, PrimitiveType::DateTime, bits))
            return;
        const Primitive p = Primitive::DateTimeRaw(bits);
        // Checked here because the DateTime constructor would quietly clamp such ticks into range
        // instead of refusing them.
        if (!DateTime::IsValidTicks(p.DateTimeTicks()))
            return Fail(name, "holds " + std::to_string(p.DateTimeTicks()) + " ticks, past the last date");
        // Kind 3 is a local time inside an ambiguous DST hour.
        const int kind = p.DateTimeKindBits();
        field = DateTime(p.DateTimeTicks(), kind == 0   ? DateTimeKind::Unspecified
                                            : kind == 1 ? DateTimeKind::Utc
                                                        : DateTimeKind::Local);
    }
    template <size_t N>
    void IntArray(const char* name, std::array<int32_t, N>& field)
    {
        // ArrayMember has already matched the element type and the length N, so the copy fills the
        // whole field.
        if (const nrbf::Object* a = ArrayMember(name, PrimitiveType::Int32, N, false))
            a->CopyTo(std::span<int32_t>(field));
    }
    template <size_t N>
    void BoolArray(const char* name, std::array<bool, N>& field)
    {
        if (const nrbf::Object* a = ArrayMember(name, PrimitiveType::Boolean, N, false))
            a->CopyTo(std::span<bool>(field));
    }
    template <size_t N>
    void MercenarySlots(const char* name, std::array<int32_t, N>& field)
    {
        // noMercenary is set by Mercenary, so the visit must reach the mercenary member before
        // these arrays for the special case to apply.
        if (!m_State.noMercenary)
            return IntArray(name, field);
        // 0 is what a free slot holds, so an absent or null array then reads as an empty line-up.
        field.fill(0);
        if (const nrbf::Object* a = ArrayMember(name, PrimitiveType::Int32, N, true))
            a->CopyTo(std::span<int32_t>(field));
    }
    template <size_t N>
    void Players(const char* name, std::array<Player, N>& players)
    {
        const nrbf::Object* a = ObjectMember(name, "Player[]", false);
        if (!a)
            return;
        if (!a->IsArray() || a->HasRawElements() || a->Lengths().size() != 1)
            return Fail(name, "is not an array of Player");
        if (a->Length() != N)
            return Fail(name, "has " + std::to_string(a->Length()) + " elements, not " + std::to_string(N));
        // Lives for this one array: the first player records it and the following players take
        // their members by index.
        BindPlan plan;
        for (size_t i = 0; i < N && Ok(); ++i) {
            // Spells out a name such as m_Player[3] only when a fault needs it. The temporary
            // string lasts until the Fail call it is passed to has returned.
            const auto slot = [&] { return std::string(name) + "[" + std::to_string(i) + "]"; };
            const nrbf::Value element = a->Element(i);
            const nrbf::Object* p = element.AsObject();
            if (element.IsNull())
                return Fail(slot().c_str(), "is null");
            // The same ClassInfo as the recorded player means the class name has been checked
            // already, so the comparison is skipped.
            const bool known = p && plan.ready && p->Info() == plan.info;
            if (!known && (!p || !p->IsClass() || ShortName(p->ClassName()) != "Player"))
                return Fail(slot().c_str(), "is not a Player");
            Binder b(*p, *this, name, i, &plan);
            VisitPlayer(players[i], b);
            // Ready only after a visit without fault whose steps all fitted; otherwise the next
            // player records the plan anew.
            plan.ready = Ok() && plan.count <= plan.steps.size();
        }
    }
    void Inventory(const char* name, ItemInventory& inventory)
    {
        if (const nrbf::Object* o = ObjectMember(name, "ItemInventory", false)) {
            Binder b(*o, *this, name);
            VisitInventory(inventory, b);
        }
    }
    void Mercenary(const char* name, std::optional<ItemMercenary>& mercenary)
    {
        bool present = false;
        const nrbf::Object* o = ObjectMember(name, "ItemMercenary", true, &present);
        // Asked before o, because a refused member also gives null and would otherwise pass for a
        // file without mercenaries.
        if (!Ok())
            return;
        // Absent and null are treated alike: the account has no mercenaries, and MercenarySlots
        // becomes lenient from here on.
        if (!o) {
            mercenary.reset();
            m_State.noMercenary = true;
            return;
        }
        // Starts from the mercenaries the account already has, or from new ones, so members the
        // file lacks keep sensible starting values.
        ItemMercenary loaded = mercenary.value_or(ItemMercenary());
        Binder b(*o, *this, name);
        VisitMercenary(loaded, b);
        mercenary = loaded;
    }
    void Language(const char* name, SystemLanguage& language)
    {
        const nrbf::Object* o = ObjectMember(name, "SystemLanguage", false);
        if (!o)
            return;
        const nrbf::Value* v = o->Member("value__");
        if (!v || v->PrimitiveKind() != PrimitiveType::Int32)
            return Fail(name, "has no Int32 value__");
        language = static_cast<SystemLanguage>(static_cast<int32_t>(static_cast<uint32_t>(v->Bits())));
    }
    // A class member that must be there and not null (the save record's account).
    const nrbf::Object* Required(const char* name, const char* className)
    {
        bool present = false;
        const nrbf::Object* o = ObjectMember(name, className, false, &present);
        // ObjectMember returns null without a message for an absent member; a null or refused one
        // has already reported its fault.
        if (Ok() && !present)
            Fail(name, "is missing");
        return o;
    }

private:
    void Fail(const char* name, const std::string& what)
    {
        // Later faults do not replace the first. Once it is set, Find returns null for the
        // remaining members, so the visit runs to its end without changing much more.
        if (m_State.error.empty())
            m_State.error = Path() + "." + name + " " + what;
    }

    // The member's value, after checking its declared kind; null when the member is absent (it keeps
    // its new-account value) or refused. A record without types declares every member as Object, so
    // only the value can be checked there.
    const nrbf::Value* Find(const char* name, nrbf::BinaryType kind, PrimitiveType primitive = PrimitiveType::Null,
                            std::string_view className = {})
    {
        if (!Ok())
            return nullptr;
        if (m_Plan && m_Plan->ready) {
            const auto [planned, at] =
                m_Step < m_Plan->count ? m_Plan->steps[m_Step++] : std::pair<const char*, int>{nullptr, -1};
            // Compares addresses, not characters, which is enough because each player is visited
            // by the same code with the same literals. A mismatch costs only speed, as the look-up
            // below takes over.
            if (planned == name)
                return at < 0 ? nullptr : &m_Object.MemberValue(static_cast<size_t>(at));
            m_Plan = nullptr;  // another walk than the one recorded: look everything up
        }
        const nrbf::Value* found = Lookup(name, kind, primitive, className);
        // The count rises even when steps is full. The index is the distance from the first
        // member's value, so it relies on the values lying side by side; -1 records a member the
        // class does not have.
        if (m_Plan && Ok() && m_Plan->count++ < m_Plan->steps.size())
            m_Plan->steps[m_Plan->count - 1] = {name, found ? static_cast<int>(found - &m_Object.MemberValue(0)) : -1};
        return found;
    }

    // Find's look-up by name and check of the declared type.
    const nrbf::Value* Lookup(const char* name, nrbf::BinaryType kind, PrimitiveType primitive,
                              std::string_view className)
    {
        const nrbf::ClassInfo& info = *m_Object.Info();
        // m_Next is a starting point for the search; members found in visit order are each
        // expected right after the one before.
        const int index = info.IndexOf(name, m_Next);
        if (index < 0)
            return nullptr;
        m_Next = static_cast<size_t>(index) + 1;
        // The count over all the names is made only for a class known to repeat some, so ordinary
        // classes skip it.
        if (info.repeatsNames && std::count(info.memberNames.begin(), info.memberNames.end(), name) > 1)
            return Fail(name, "appears twice"), nullptr;
        const nrbf::FieldType& t = info.memberTypes[static_cast<size_t>(index)];
        const bool untyped = !info.hasTypes && t.binary == nrbf::BinaryType::Object;
        // Primitives and their arrays must agree on the element type and classes on the short
        // name; for a text the kind alone decides.
        const bool same =
            t.binary == kind && (kind == nrbf::BinaryType::Primitive || kind == nrbf::BinaryType::PrimitiveArray
                                     ? t.primitive == primitive
                                     : kind != nrbf::BinaryType::Class || ShortName(t.className) == className);
        if (!untyped && !same) {
            std::string want = nrbf::BinaryTypeName(kind);
            if (primitive != PrimitiveType::Null)
                want += std::string(" ") + nrbf::PrimitiveTypeName(primitive);
            if (!className.empty())
                want += " " + std::string(className);
            return Fail(name, "is declared " + t.Describe() + ", not " + want), nullptr;
        }
        return &m_Object.MemberValue(static_cast<size_t>(index));
    }

    // The member's raw bits, as Primitive keeps them; false when absent or refused.
    bool PrimitiveMember(const char* name, PrimitiveType type, uint64_t& bits)
    {
        const nrbf::Value* v = Find(name, nrbf::BinaryType::Primitive, type);
        if (!v)
            return false;
        // The value is checked as well as the declaration, because an untyped record passes Lookup
        // as Object and a player following a plan skips Lookup altogether.
        if (v->PrimitiveKind() != type)
            return Fail(name, std::string("is not a ") + nrbf::PrimitiveTypeName(type)), false;
        bits = v->Bits();
        return true;
    }

    const nrbf::Object* ArrayMember(const char* name, PrimitiveType element, size_t length, bool nullable)
    {
        const nrbf::Value* v = Find(name, nrbf::BinaryType::PrimitiveArray, element);
        if (!v)
            return nullptr;
        if (v->IsNull()) {
            if (!nullable)
                Fail(name, "is null");
            return nullptr;
        }
        const nrbf::Object* a = v->AsObject();
        // Only a one-dimensional array with its numbers stored raw is accepted, the form the
        // callers' CopyTo reads.
        if (!a || !a->IsArray() || !a->HasRawElements() || a->ElementType().primitive != element ||
            a->Lengths().size() != 1)
            return Fail(name, std::string("is not an array of ") + nrbf::PrimitiveTypeName(element)), nullptr;
        // The length must match exactly, since the target is a fixed array; a shorter one would
        // leave part of it unfilled.
        if (a->Length() != length)
            return Fail(name, "has " + std::to_string(a->Length()) + " elements, not " + std::to_string(length)),
                   nullptr;
        return a;
    }

    const nrbf::Object* ObjectMember(const char* name, const char* className, bool nullable, bool* present = nullptr)
    {
        const nrbf::Value* v = Find(name, nrbf::BinaryType::Class, PrimitiveType::Null, className);
        // Set as soon as the member is found, so it is true for a null member too and for one
        // whose value is refused below.
        if (present)
            *present = v != nullptr;
        if (!v)
            return nullptr;
        if (v->IsNull()) {
            if (!nullable)
                Fail(name, "is null");
            return nullptr;
        }
        const nrbf::Object* o = v->AsObject();
        const std::string_view want = className;
        const bool isArray = want.ends_with("[]");
        // For a name such as Player[] only being an array is tested here; Players checks the
        // dimension and each element itself.
        if (!o || (isArray ? !o->IsArray() : !o->IsClass() || ShortName(o->ClassName()) != want))
            return Fail(name, std::string("is not a ") + className), nullptr;
        return o;
    }

    const nrbf::Object& m_Object;
    // "Account.m_Player[3]": spelled out only for a message.
    std::string Path() const
    {
        // Climbs through the parents to the root, so each Binder has to know only its own name and
        // index.
        std::string path = m_Parent ? m_Parent->Path() + "." + m_Name : std::string(m_Name);
        if (m_Index != SIZE_MAX)
            path += "[" + std::to_string(m_Index) + "]";
        return path;
    }

    const Binder* m_Parent = nullptr;
    size_t m_Next = 0;  // where the next member is expected: files in our own order find it first
    const char* m_Name;
    size_t m_Index = SIZE_MAX;
    BindState& m_State;
    BindPlan* m_Plan = nullptr;  // recorded by this visit, or followed
    size_t m_Step = 0;
};

bool Bind(const nrbf::Document& doc, SaveData& out, std::string& error, std::vector<std::string>* resets)
{
    const nrbf::Object* root = doc.Root();
    if (!root || !root->IsClass() || ShortName(root->ClassName()) != "SaveData") {
        error = "the file holds " + (root && root->IsClass() ? std::string(root->ClassName()) : "no object") +
                ", not a SaveData";
        return false;
    }
    BindState state;
    Binder save(*root, "SaveData", state);
    const nrbf::Object* account = save.Required("m_Account", "Account");
    // Everything is bound into a fresh record, so a fault halfway through leaves the caller's one
    // as it was.
    SaveData loaded;
    if (account) {
        Account& a = loaded.GetAccount();
        Binder binder(*account, "Account", state);
        VisitAccount(a, binder);
        // A selection outside the tank slots falls back to the first one, and the load goes on.
        if (a.m_nSelectTankSlot < 0 || a.m_nSelectTankSlot >= PlayerTank::MAX_TANK)
            a.m_nSelectTankSlot = 0;
    }
    if (!state.error.empty()) {
        error = state.error;
        return false;
    }
    out = std::move(loaded);
    // Handed over only on success, so a failed load reports no resets.
    if (resets)
        *resets = std::move(state.resets);
    return true;
}

// The class layouts, described once by encoding a new account; every save after reuses them.
const Defs& SharedDefs()
{
    // A function-local static is initialised once even when several threads ask at the same time,
    // and the layouts outlive the graph because Defs shares their ownership.
    static const Defs defs = [] {
        Defs fresh;
        nrbf::Graph graph;
        ClassBuilder root(graph, fresh, fresh.saveData, "SaveData");
        ClassBuilder account(graph, fresh, fresh.account, "Account");
        const Account blank;
        VisitAccount(blank, account);
        // Without mercenaries in the blank account, VisitAccount never describes their class, so
        // one is built here just for its layout.
        if (!blank.GetItemMercenary()) {
            ClassBuilder mercenary(graph, fresh, fresh.mercenary, "ItemMercenary");
            const ItemMercenary blankMercenary;
            VisitMercenary(blankMercenary, mercenary);
        }
        // Declares the root's only member; without it later saves would write a value that the
        // SaveData layout does not know.
        root.Object("m_Account", "Account", account.Node());
        return fresh;
    }();
    return defs;
}

// The last stream's size: the next one is about as long, so the output is reserved once.
std::atomic<size_t> g_LastSize{0};

}  // namespace

bool EncodeSaveData(const SaveData& data, std::vector<uint8_t>& out)
{
    out.clear();
    std::string error;
    try {
        // The remembered size is only a hint, so relaxed ordering is enough; the 256 extra bytes
        // let a slightly longer record fit without growing the buffer.
        out.reserve(g_LastSize.load(std::memory_order_relaxed) + 256);
        nrbf::Graph graph;
        // Copies the shared pointers and not the layouts, so the builders find every class
        // described and only add values.
        Defs defs = SharedDefs();
        ClassBuilder root(graph, defs, defs.saveData, "SaveData");
        ClassBuilder account(graph, defs, defs.account, "Account");
        VisitAccount(data.GetAccount(), account);
        root.Object("m_Account", "Account", account.Node());
        // Set once both nodes are filled; the writer starts from this slot.
        graph.SetRoot(Slot::Of(root.Node()));
        if (nrbf::Write(graph, out, error)) {
            g_LastSize.store(out.size(), std::memory_order_relaxed);
            return true;
        }
    } catch (const std::bad_alloc&) {
        // Goes on to the same logging and clearing as a failed write.
        error = "out of memory";
    }
    mg::LogError("Encoding the save record failed: ", error);
    // Drops whatever part of the stream was written, so a caller that gets false also gets an
    // empty buffer.
    out.clear();
    return false;
}

bool DecodeSaveData(std::span<const uint8_t> bytes, SaveData& out, std::string& error, std::vector<std::string>* resets)
{
    // Cleared first, so nothing from an earlier call is left for the caller to mistake for this
    // one's result.
    error.clear();
    if (resets)
        resets->clear();
    try {
        nrbf::Document doc;
        std::string readError;
        if (!nrbf::Read(bytes, doc, readError, {.borrowBytes = true})) {  // the bytes outlive the document
            error = OneLine("not a readable save stream (" + readError + ")");
            return false;
        }
        if (Bind(doc, out, error, resets))
            return true;
        // The message can carry a class name taken from the file, so it is escaped and cut to
        // length before it is passed on.
        error = OneLine(error);
        return false;
    } catch (const std::bad_alloc&) {
        error = "out of memory while reading the save";
        return false;
    }
}

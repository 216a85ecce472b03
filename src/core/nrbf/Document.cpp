#include "core/nrbf/Document.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

namespace mg::nrbf {

namespace {
const FieldType kNoType;
}  // namespace

MemberType FieldType::ToMemberType() const
{
    MemberType t;
    t.binary = binary;
    t.primitive = primitive;
    t.className = className;
    t.library = library;
    t.libraryId = libraryId;
    return t;
}

int ClassInfo::IndexOf(std::string_view member, size_t hint) const
{
    if (hint < memberNames.size() && memberNames[hint] == member)
        return static_cast<int>(hint);
    for (size_t i = 0; i < memberNames.size(); ++i)
        if (memberNames[i] == member)
            return static_cast<int>(i);
    return -1;
}

Value Value::OfObject(const Object* object, bool inlineRecord)
{
    Value v;
    v.m_Kind = Kind::Object;
    v.m_Object = object;
    v.m_Id = object ? object->Id() : 0;
    v.m_Inline = inlineRecord;
    return v;
}

Primitive Value::AsPrimitive() const
{
    if (m_Kind != Kind::Primitive)
        return {};
    const auto size = static_cast<size_t>(m_Id);
    if (m_Type == PrimitiveType::Decimal)
        return Primitive::Decimal(std::string(m_Text, size));
    if (m_Type == PrimitiveType::String)
        return Primitive::String(std::string(m_Text, size));
    return Primitive::FromBits(m_Type, m_Bits);
}

const std::string_view* Value::AsString() const
{
    const Object* o = AsObject();
    return o && o->IsString() ? &o->m_Text : nullptr;
}

std::string_view Object::MemberName(size_t i) const
{
    return m_Info && i < m_Info->memberNames.size() ? m_Info->memberNames[i] : std::string_view();
}

const FieldType& Object::MemberTypeAt(size_t i) const
{
    return m_Info && i < m_Info->memberTypes.size() ? m_Info->memberTypes[i] : kNoType;
}

const Value* Object::Member(std::string_view name) const
{
    if (!m_Info)
        return nullptr;
    const int i = m_Info->IndexOf(name);
    return i < 0 ? nullptr : &m_Values[static_cast<size_t>(i)];
}

const FieldType& Object::ElementType() const { return m_ElementType ? *m_ElementType : kNoType; }

Primitive Object::PrimitiveAt(size_t i) const
{
    if (!HasRawElements() || i >= m_Length)
        return {};
    const PrimitiveType type = m_ElementType->primitive;
    if (type == PrimitiveType::Decimal)
        return Primitive::Decimal(std::string(m_Decimals[i]));
    const size_t size = type == PrimitiveType::Char ? 2 : static_cast<size_t>(FixedPrimitiveSize(type));
    uint64_t bits = 0;
    for (size_t k = 0; k < size; ++k)
        bits |= static_cast<uint64_t>(m_Raw[i * size + k]) << (8 * k);
    return Primitive::FromBits(type, bits);
}

Value Object::Element(size_t i) const
{
    if (HasRawElements() || i >= m_Length)
        return {};
    if (!m_SlotStart)
        return i < m_ValueCount ? m_Values[i] : Value();
    const uint32_t* end = m_SlotStart + m_ValueCount;
    const uint32_t* it = std::upper_bound(m_SlotStart, end, static_cast<uint32_t>(i));
    return m_Values[static_cast<size_t>(it - m_SlotStart) - 1];
}

namespace {
// Straight from the raw little-endian bytes: no Primitive per element.
template <PrimitiveType kType, class T, class Get>
bool CopyElements(const Object& array, std::span<T> out, std::span<const uint8_t> raw, Get get)
{
    constexpr size_t kSize = static_cast<size_t>(FixedPrimitiveSize(kType));
    if (!array.IsArray() || !array.HasRawElements() || array.ElementType().primitive != kType ||
        array.Length() != out.size() || raw.size() != out.size() * kSize)
        return false;
    if constexpr (std::endian::native == std::endian::little && sizeof(T) == kSize && !std::is_same_v<T, bool>) {
        std::memcpy(out.data(), raw.data(), raw.size());  // already the host's layout
        return true;
    }
    const uint8_t* p = raw.data();
    for (T& value : out) {
        uint64_t bits = 0;
        for (size_t k = 0; k < kSize; ++k)
            bits |= static_cast<uint64_t>(p[k]) << (8 * k);
        value = get(bits);
        p += kSize;
    }
    return true;
}
}  // namespace

bool Object::CopyTo(std::span<int32_t> out) const
{
    return CopyElements<PrimitiveType::Int32>(
        *this, out, m_Raw, [](uint64_t bits) { return static_cast<int32_t>(static_cast<uint32_t>(bits)); });
}

bool Object::CopyTo(std::span<bool> out) const
{
    return CopyElements<PrimitiveType::Boolean>(*this, out, m_Raw, [](uint64_t bits) { return bits != 0; });
}

bool Object::CopyTo(std::span<float> out) const
{
    return CopyElements<PrimitiveType::Single>(
        *this, out, m_Raw, [](uint64_t bits) { return std::bit_cast<float>(static_cast<uint32_t>(bits)); });
}

const Object* Document::Find(int32_t id) const
{
    Object* const* found = m_ById.Find(id);
    return found ? *found : nullptr;
}

const std::string_view* Document::Library(int32_t id) const { return m_Libraries.Find(id); }

}  // namespace mg::nrbf

#include "core/nrbf/Document.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

namespace mg::nrbf {

namespace {
const std::string kEmpty;
const MemberType kNoType;
}  // namespace

int ClassInfo::IndexOf(std::string_view member, size_t hint) const
{
    if (hint < memberNames.size() && memberNames[hint] == member)
        return static_cast<int>(hint);
    for (size_t i = 0; i < memberNames.size(); ++i)
        if (memberNames[i] == member)
            return static_cast<int>(i);
    return -1;
}

Value Value::OfPrimitive(Primitive p)
{
    Value v;
    v.m_Kind = Kind::Primitive;
    v.m_Primitive = std::move(p);
    return v;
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

Value Value::OfReference(int32_t id)
{
    Value v;
    v.m_Kind = Kind::Object;
    v.m_Id = id;
    return v;
}

const std::string* Value::AsString() const { return m_Object && m_Object->IsString() ? &m_Object->Text() : nullptr; }

const std::string& Object::ClassName() const { return m_Info ? m_Info->name : kEmpty; }

const std::string& Object::LibraryName() const { return m_Info ? m_Info->library : kEmpty; }

const std::string& Object::MemberName(size_t i) const
{
    return m_Info && i < m_Info->memberNames.size() ? m_Info->memberNames[i] : kEmpty;
}

const MemberType& Object::MemberTypeAt(size_t i) const
{
    return m_Info && i < m_Info->memberTypes.size() ? m_Info->memberTypes[i] : kNoType;
}

const Value* Object::Member(std::string_view name) const
{
    if (!m_Info)
        return nullptr;
    const int i = m_Info->IndexOf(name);
    return i < 0 ? nullptr : &m_Members[static_cast<size_t>(i)];
}

Primitive Object::PrimitiveAt(size_t i) const
{
    if (!HasRawElements() || i >= m_Length)
        return {};
    const PrimitiveType type = m_ElementType.primitive;
    if (type == PrimitiveType::Decimal)
        return Primitive::Decimal(m_Decimals[i]);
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
    if (m_SlotStart.empty())
        return i < m_Slots.size() ? m_Slots[i] : Value();
    const auto it = std::upper_bound(m_SlotStart.begin(), m_SlotStart.end(), static_cast<uint32_t>(i));
    return m_Slots[static_cast<size_t>(it - m_SlotStart.begin()) - 1];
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

Object* Document::FindObject(int32_t id) const
{
    const auto it = std::lower_bound(m_ById.begin(), m_ById.end(), id,
                                     [](const Object* o, int32_t wanted) { return o->Id() < wanted; });
    return it != m_ById.end() && (*it)->Id() == id ? *it : nullptr;
}

const Object* Document::Find(int32_t id) const { return FindObject(id); }

const std::string* Document::Library(int32_t id) const
{
    auto it = m_Libraries.find(id);
    return it == m_Libraries.end() ? nullptr : &it->second;
}

}  // namespace mg::nrbf

#pragma once

// The generated pattern of a data-contract class, written once as macros.
//
// A class is described by a property list macro that names, per schema element in schema order,
// the field's C++ type, the element's name and its flags:
//
//   #define Protocolos3_PROPS(P) P(qint64, Protocolo, soap::IS_OPTN)
//   DM_SOAP_CLASS(Protocolos3, soap::TRemotable, Protocolos3_PROPS)
//   DM_SOAP_ELEMENT(Protocolos, Protocolos3)
//
// Per element the class gets the field `F<Name>`, the reader `<Name>()`, the setter `Set<Name>()`
// and the stored test `<Name>_Specified()`. An optional element (IS_OPTN) also gets the companion
// `F<Name>_Specified`, false in a new instance and set by the setter, so a serializer writes the
// element once assigned, even with its type's default value; a required element is always stored.
//
// Field types: QString; qint16, qint32, qint64, quint8, double, bool; an enum declared with
// DM_SOAP_ENUM; TXSDecimal* and TXSDateTime*; a pointer to a remotable class; QList<T*> of
// remotable objects; QList<T> of values; QByteArray; QVariant.
//
// Ownership: the instance owns every object in its object fields and in its object arrays. Its
// destructor frees first the object arrays, in property order (each non-nil element, then the
// array is emptied), then the object fields in property order, then runs the base destructor.
// Setters store what they are given and never free the value they replace: whoever replaces an
// assigned object disposes of the previous one.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <type_traits>

#include "platform/soap/remotable.h"
#include "platform/soap/type_info.h"
#include "platform/soap/xs_builtins.h"

namespace soap::detail {

template <bool Optional>
struct Specified {
    bool value = false;
};
template <>
struct Specified<false> {};

inline void markSpecified(Specified<true>& s) {
    s.value = true;
}
inline void markSpecified(Specified<false>&) {}
inline bool isSpecified(const Specified<true>& s) {
    return s.value;
}
// A required element is always written.
inline bool isSpecified(const Specified<false>&) {
    return true;
}

template <class T>
using In = const T&;

template <class T>
struct IsQList : std::false_type {};
template <class T>
struct IsQList<QList<T>> : std::true_type {};

template <class T>
constexpr ValueKind kindOf() {
    if constexpr (std::is_same_v<T, QString>) {
        return ValueKind::Text;
    } else if constexpr (std::is_same_v<T, bool>) {
        return ValueKind::Boolean;
    } else if constexpr (std::is_same_v<T, qint16>) {
        return ValueKind::Int16;
    } else if constexpr (std::is_same_v<T, qint32>) {
        return ValueKind::Int32;
    } else if constexpr (std::is_same_v<T, qint64>) {
        return ValueKind::Int64;
    } else if constexpr (std::is_same_v<T, quint8>) {
        return ValueKind::Byte;
    } else if constexpr (std::is_same_v<T, double>) {
        return ValueKind::Double;
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(sizeof(T) == 1, "enumerations are held in one byte");
        return ValueKind::Enumeration;
    } else if constexpr (std::is_same_v<T, TXSDecimal*>) {
        return ValueKind::Decimal;
    } else if constexpr (std::is_same_v<T, TXSDateTime*>) {
        return ValueKind::DateTime;
    } else if constexpr (std::is_pointer_v<T>) {
        static_assert(std::is_base_of_v<TRemotable, std::remove_pointer_t<T>>,
                      "object fields hold remotable objects");
        return ValueKind::Object;
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        return ValueKind::Bytes;
    } else if constexpr (std::is_same_v<T, QVariant>) {
        return ValueKind::Variant;
    } else if constexpr (IsQList<T>::value) {
        using Item = typename T::value_type;
        if constexpr (std::is_pointer_v<Item>) {
            static_assert(std::is_base_of_v<TRemotable, std::remove_pointer_t<Item>>,
                          "object arrays hold remotable objects");
            return ValueKind::ObjectArray;
        } else {
            return ValueKind::ValueArray;
        }
    } else {
        static_assert(!sizeof(T), "unsupported field type");
    }
}

// Frees the elements of an object array and empties it; anything else is left alone.
template <class T>
void freeObjectArray(T&) {}
template <class T>
void freeObjectArray(QList<T*>& items) {
    for (T*& item : items) {
        if (!item) continue;
        delete item;
        item = nullptr;
    }
    items.clear();
}

// Frees the object of an object field; anything else is left alone.
template <class T>
void freeObject(T&) {}
template <class T>
void freeObject(T*& object) {
    if (!object) return;
    delete object;
    object = nullptr;
}

template <class T>
TRemotable* create() {
    return new T();
}

}  // namespace soap::detail

#define DM_SOAP_OPTIONAL_(FL) ((unsigned(FL) & ::soap::IS_OPTN) != 0)

#define DM_SOAP_FIELD_(T, N, FL) \
    T F##N{};                    \
    [[no_unique_address]] ::soap::detail::Specified<DM_SOAP_OPTIONAL_(FL)> F##N##_Specified;

#define DM_SOAP_ACCESSORS_(T, N, FL)                          \
    ::soap::detail::In<T> N() const {                         \
        return F##N;                                          \
    }                                                         \
    void Set##N(::soap::detail::In<T> value) {                \
        F##N = value;                                         \
        ::soap::detail::markSpecified(F##N##_Specified);      \
    }                                                         \
    bool N##_Specified() const {                              \
        return ::soap::detail::isSpecified(F##N##_Specified); \
    }

#define DM_SOAP_PROPINFO_(T, N, FL) \
    ::soap::PropertyInfo{QStringLiteral(#N), unsigned(FL), ::soap::detail::kindOf<T>()},
#define DM_SOAP_STORED_(T, N, FL) \
    if (property == QLatin1String(#N)) return N##_Specified();
#define DM_SOAP_FREE_ARRAY_(T, N, FL) ::soap::detail::freeObjectArray(F##N);
#define DM_SOAP_FREE_OBJECT_(T, N, FL) ::soap::detail::freeObject(F##N);

// The property list of a class whose elements are not transcribed here.
#define DM_SOAP_NO_PROPS(P)

// A type class: Base is soap::TRemotable or the class of the contract type it extends.
#define DM_SOAP_CLASS(Name, Base, PROPS)                                                               \
    class Name : public Base {                                                                         \
      public:                                                                                          \
        Name() = default;                                                                              \
        ~Name() override {                                                                             \
            PROPS(DM_SOAP_FREE_ARRAY_)                                                                 \
            PROPS(DM_SOAP_FREE_OBJECT_)                                                                \
        }                                                                                              \
        static const ::soap::ClassInfo& staticClassInfo() {                                            \
            static const ::soap::ClassInfo info(QStringLiteral(#Name), &Base::staticClassInfo(),       \
                                                QList<::soap::PropertyInfo>{PROPS(DM_SOAP_PROPINFO_)}, \
                                                &::soap::detail::create<Name>);                        \
            return info;                                                                               \
        }                                                                                              \
        const ::soap::ClassInfo& classInfo() const override { return staticClassInfo(); }              \
        bool isStored(QStringView property) const override {                                           \
            PROPS(DM_SOAP_STORED_)                                                                     \
            return Base::isStored(property);                                                           \
        }                                                                                              \
        PROPS(DM_SOAP_ACCESSORS_)                                                                      \
      private:                                                                                         \
        PROPS(DM_SOAP_FIELD_)                                                                          \
    };

// The element class of a type class: the same fields, registered under the element's own name.
#define DM_SOAP_ELEMENT(Name, TypeClass)                                                                  \
    class Name : public TypeClass {                                                                       \
      public:                                                                                             \
        static const ::soap::ClassInfo& staticClassInfo() {                                               \
            static const ::soap::ClassInfo info(QStringLiteral(#Name), &TypeClass::staticClassInfo(), {}, \
                                                &::soap::detail::create<Name>);                           \
            return info;                                                                                  \
        }                                                                                                 \
        const ::soap::ClassInfo& classInfo() const override { return staticClassInfo(); }                 \
    };

// An enumeration held in one byte, with its value names for the type registry.
#define DM_SOAP_ENUM(Name, ...)                                                                           \
    enum class Name : quint8 { __VA_ARGS__ };                                                             \
    inline const ::soap::EnumTypeInfo& Name##_TypeInfo() {                                                \
        static const ::soap::EnumTypeInfo info(                                                           \
            QStringLiteral(#Name), ::soap::EnumTypeInfo::splitDeclaration(QStringLiteral(#__VA_ARGS__))); \
        return info;                                                                                      \
    }

// An array, byte array or alias type: a C++ alias plus its own identity for the type registry.
#define DM_SOAP_TYPE(Kind, Name, ...)                                                      \
    using Name = __VA_ARGS__;                                                              \
    inline const ::soap::TypeInfo& Name##_TypeInfo() {                                     \
        static const ::soap::TypeInfo info(::soap::TypeKind::Kind, QStringLiteral(#Name)); \
        return info;                                                                       \
    }

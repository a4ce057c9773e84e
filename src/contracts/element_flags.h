#pragma once

#include "platform/soap/remotable.h"

// Short names for the flag sets the contracts use on elements and parameters.
namespace contracts::ef {

inline constexpr unsigned None = 0;
inline constexpr unsigned Opt = soap::IS_OPTN;
inline constexpr unsigned Nil = soap::IS_NLBL;
inline constexpr unsigned OptNil = soap::IS_OPTN | soap::IS_NLBL;
inline constexpr unsigned Unq = soap::IS_UNQL;
inline constexpr unsigned OptUnq = soap::IS_OPTN | soap::IS_UNQL;
inline constexpr unsigned OptUnbNilUnq = soap::IS_OPTN | soap::IS_UNBD | soap::IS_NLBL | soap::IS_UNQL;
inline constexpr unsigned Ref = soap::IS_REF;

}  // namespace contracts::ef

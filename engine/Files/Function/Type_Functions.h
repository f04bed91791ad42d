#pragma once
// The value-kind built-ins of the "Misc.." group: typeof, instanceof,
// is_instanceof, the is_ tests and the conversions real, int64, ptr and
// handle_parse.

void TypeFunctions_Register();

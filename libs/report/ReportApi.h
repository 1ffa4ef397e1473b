#pragma once
// Symbol visibility of the report library.
#if defined(REPORT_BUILDING)
#define REPORT_API __attribute__((visibility("default")))
#else
#define REPORT_API
#endif

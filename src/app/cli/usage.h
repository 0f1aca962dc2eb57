#pragma once
// What `tidepaws --help` and every command-line mistake print.

/// The usage text (ends with a newline).
const char* UsageText();

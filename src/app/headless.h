#pragma once

namespace quillon {

struct ListingRequest;

// Writes the listings a command line asks for, without a window: the text to standard output
// or a file, the printed pages to a PDF file. Failures are one line each on standard error.
// Returns the program's exit code.
int RunListing(const ListingRequest& request);

} // namespace quillon

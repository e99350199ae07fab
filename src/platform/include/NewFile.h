#pragma once
// Writing whole files: a new file made beside another to take its place, or a file that is no
// regular one (a device, a FIFO) written as it stands.

#include <string>
#include <system_error>

// Makes the file Path, which must not exist yet (file_exists; a link planted at the name is not
// followed), writes Text to it, gives it the permissions of the file Model when that exists (and
// its owner, when the process may give it), flushes it to disk and closes it. The new file stays
// when a step fails; the caller removes it.
std::error_code WriteNewFile(const std::string& path, const std::string& text,
                             const std::string& model);

// Renames the file Temporary over Target (both host paths), replacing it in one step. A read-only
// Target is replaced too: Windows, whose rename refuses one, takes the attribute off it first and
// gives it back when the rename fails.
std::error_code ReplaceFileWith(const std::string& temporary, const std::string& target);

// Opens the existing file Path (a device, a FIFO) for writing, writes Text and closes it.
std::error_code WriteExistingFile(const std::string& path, const std::string& text);

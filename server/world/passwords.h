// Password storage: a salted one-way hash (Argon2id through libsodium), text without blanks
// or line breaks. A stored value that is not in that form is an old clear password.
#pragma once
#include <string>
#include <string_view>

// The stored form of a clear password. Empty when hashing failed (out of memory).
std::string hashpassword(std::string_view clear);

// Does `clear` match the stored form? A hashed form is verified; an old clear password is
// compared as it stands. An empty stored password never matches.
bool verifypassword(std::string_view stored, std::string_view clear);

// Is a stored value in the hashed form?
bool ishashedpassword(std::string_view stored);

// The form to write back: hashed as it is, or the hash of an old clear password.
std::string storedpassword(std::string_view stored);

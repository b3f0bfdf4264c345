#pragma once
// Checks that a statement raises an error of a given type, and what it says.

#include <gtest/gtest.h>

#include <optional>
#include <string>

// The statement raises `type` (or an error derived from it) whose what() is
// `message`; a failure of the test otherwise.
#define EXPECT_THROW_MSG(statement, type, message)                                             \
    do {                                                                                       \
        try {                                                                                  \
            statement;                                                                         \
            ADD_FAILURE() << "no " #type " from " #statement;                                  \
        } catch (const type& quotary_caught) {                                                 \
            EXPECT_EQ(std::string(quotary_caught.what()), std::string(message)) << #statement; \
        }                                                                                      \
    } while (false)

namespace quotary {

// The error of type E that `statement` raises, for checks beyond its message;
// a failure of the test and nothing when it raises none.
template <class E, class Statement>
std::optional<E> CaughtError(Statement&& statement) {
    try {
        statement();
    } catch (const E& error) {
        return error;
    }
    ADD_FAILURE() << "no error";
    return std::nullopt;
}

}  // namespace quotary

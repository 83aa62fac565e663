#pragma once

#include <QString>
#include <optional>

// A recommendation of the program to a friend, as typed in the exit screen's
// form (spaces trimmed), and the address of the page that sends it.
struct Referral {
    QString senderName;
    QString senderEmail;
    QString message;
    QString friendName;
    QString friendEmail;

    // What each box of the form takes, in UTF-16 units: at the most every box
    // full of characters that take nine characters each once encoded, the page
    // address still fits in the one argument that the browser is handed.
    static constexpr int kLineBoxLimit = 254;
    static constexpr int kMessageLimit = 10000;
    // The longest address that can be handed to the browser (Linux's limit for
    // one argument, less its terminating zero).
    static constexpr qsizetype kLongestAddress = 128 * 1024 - 1;
    static QString lineBoxLimitMessage();
    static QString messageLimitMessage();

    // The message of the first check that fails, in the order the user meets
    // them (the addresses, then the names and the message, a box still showing
    // its prompt counting as empty, then the address's length); nothing when
    // the referral can be sent.
    std::optional<QString> problem() const;
    // The page address. Every value is percent-encoded (UTF-8), so no typed
    // character can add, change or cut off a query item.
    QString address() const;
};

// Removes leading and trailing spaces (U+0020) only.
QString TrimSpaces(const QString& text);

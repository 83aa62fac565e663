#pragma once

class QAbstractButton;
class QLabel;

// Captions that name the forum host, which is fixed when the program is built.
namespace LinkCaptions {
// "The Most Popular Online Mystic Discussion Board. ... Visit <host> Now"
void SetForumBoard(QLabel* label);
// "Click Here To Visit <host> Now"
void SetVisitForum(QAbstractButton* button);
} // namespace LinkCaptions

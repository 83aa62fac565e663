#include "chart/ReadingSheet.h"

#include <windows.h>

// The paper of the user's regional settings, as the system's own programs
// take it: a paper number of the printing interface (DMPAPER_*), which Qt
// knows; A4 when it says nothing or names a paper Qt does not know.
QPageSize LocalePaperSize()
{
    DWORD paper = 0;
    if (::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IPAPERSIZE | LOCALE_RETURN_NUMBER,
                          reinterpret_cast<LPWSTR>(&paper), sizeof paper / sizeof(WCHAR)) == 0)
        return QPageSize(QPageSize::A4);
    const QPageSize::PageSizeId id = QPageSize::id(int(paper));
    return QPageSize(id == QPageSize::Custom ? QPageSize::A4 : id);
}

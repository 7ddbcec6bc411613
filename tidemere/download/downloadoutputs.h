#pragma once

#include <QString>

namespace tidemere {

// The six display fields of the download window, as the downloader last set them.
struct DownloadOutputs
{
    int progress = 0;  // 0 to 100
    QString status;    // "下载状态"
    QString total;     // the total size text (the hidden field)
    QString amount;    // "已下载": bytes in the temporary file, decimal
    QString speed;     // "下载速度": KB/s
    QString remaining; // "剩余时间": seconds

    bool operator==(const DownloadOutputs&) const = default;
};

} // namespace tidemere

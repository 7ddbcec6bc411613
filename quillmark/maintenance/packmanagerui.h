#pragma once

#include <QString>

namespace quillmark {

// What the pack manager flow changes on its window. The window implements it; tests record it.
// All calls come on the user-interface thread.
class PackManagerUi
{
public:
    virtual ~PackManagerUi() = default;

    // The status label below the progress bar ("勿动！正在挂载……", empty at rest).
    virtual void setStatusText(const QString& text) = 0;
    virtual void setMapStatus(const QString& text) = 0;
    virtual void setVoiceStatus(const QString& text) = 0;
    // "挂载地图" and "清除地图" together.
    virtual void setMapButtonsEnabled(bool enabled) = 0;
    virtual void setMountVoiceEnabled(bool enabled) = 0;
    // Busy: the whole window refuses the user's input but keeps repainting.
    virtual void setBusy(bool busy) = 0;
    // Keeps the window above all others while a pack is copied in.
    virtual void setOnTop(bool onTop) = 0;
    virtual void setProgress(int percent) = 0;
    virtual void copyToClipboard(const QString& text) = 0;
    virtual void showToast(const QString& text) = 0;
};

} // namespace quillmark

#pragma once

#include <QLabel>

namespace vistrel {

// A picture box for the skin previews: shows the picture that the given bytes hold, scaled to the
// box. Empty bytes, or bytes that no image reader can decode, leave the box empty.
class PreviewBox final : public QLabel
{
    Q_OBJECT
public:
    explicit PreviewBox(QWidget* parent = nullptr);

    // Returns whether a picture is shown now.
    bool setPictureBytes(const QByteArray& bytes);
    bool hasPicture() const;
};

} // namespace vistrel

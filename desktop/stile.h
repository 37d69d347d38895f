// The look of every window: Qt's classic "Windows" style, whose group boxes draw their
// caption in the frame's top line, the way the windows were laid out.
#pragma once

class QStyle;

QStyle* CreaStile();

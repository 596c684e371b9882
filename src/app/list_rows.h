#pragma once

namespace vh {

class Control;
class TextRenderer;

// Raises the rows of every list box in the control and its children to the height the renderer
// draws a line of the list's font, so that no line is cut at the bottom; rows that are tall
// enough stay as they are. The panels' lists have 13-pixel rows, which TrueType text is sized
// to fit; the 16-pixel bitmap fonts the client falls back to without one need taller rows.
void FitListRows(Control& control, TextRenderer& renderer);

}  // namespace vh

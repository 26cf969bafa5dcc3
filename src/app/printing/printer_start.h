#pragma once
// Starting a painter on a printer (or a PDF file), with the error the user sees when it fails.

class QPainter;
class QPrinter;

namespace cz {

// Begins `painter` on `printer`; throws std::runtime_error "Cannot print on NAME." otherwise.
void StartPrinting(QPainter& painter, QPrinter& printer);

}  // namespace cz

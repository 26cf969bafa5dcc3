// Placeholder until this unit is built; replaced by its implementation.
#include "draw/rysunek.h"
#include <stdexcept>

namespace cz {
piec::piec(QImage&) { throw std::logic_error("not built yet"); }
piec::~piec() = default;
void piec::RysujOkno() { throw std::logic_error("not built yet"); }
void piec::RysujPiec() { throw std::logic_error("not built yet"); }
void piec::rysujstrefe() { throw std::logic_error("not built yet"); }
void piec::rysujokna() { throw std::logic_error("not built yet"); }
double piec::funkcja(int, double) { throw std::logic_error("not built yet"); }
}  // namespace cz

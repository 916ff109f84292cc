// A loadable module that is not pimol's drawing module: it has no entry point.
extern "C" int not_a_drawing_entry() { return 0; }

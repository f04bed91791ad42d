// Sanitizer defaults of every test program in the address-sanitizer build.
//
// The leak checker tracks each thread's dynamic TLS blocks by watching
// __tls_get_addr, and takes a block that starts 16 bytes past a page
// boundary to carry the header older glibc wrote before it: with glibc
// 2.36 it reads garbage there and crashes at exit. The threads of Mesa (and
// of any other library a test loads) own such blocks wherever the heap
// happens to put them. Without the watch the blocks are still found, as heap
// blocks reached from the thread's vector.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

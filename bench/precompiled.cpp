// The source the benchmark programs' shared precompiled header is built for.

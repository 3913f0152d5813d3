/* A library that is no profiler agent: it exports no JVM_OnLoad, so -Xrun must refuse it. */
int jvmpi_not_an_agent(void) { return 42; }

// InitApi without the methods the program calls.
class InitApi {
    void other() {
    }
}

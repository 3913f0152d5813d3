// InitShape.s() is an instance method now.
class InitShape {
    void s() {
    }
}

// InitKind is an interface now.
interface InitKind {
}

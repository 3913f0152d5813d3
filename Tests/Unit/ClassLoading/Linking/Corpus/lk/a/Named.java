package lk.a;

public interface Named extends Shape {
    String name();
}
